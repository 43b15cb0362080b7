// A paint colour present in the scene (a spray brush's). Every toy part's colour counter sorts
// its texels by the paint colours that are present: a colour enabled before or after a counter
// was made counts in it, and a disabled or destroyed one leaves every counter again.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/paint/ColorCounter.h"

namespace tw {

class PaintColor : public engine::Component {
public:
    engine::Color color = engine::Color::white();

    // Changes the colour, in every counter too.
    void SetColor(const engine::Color& c);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

    // A new colour counter (a toy part's): the colours present now are added to it, and
    // those enabled later too, for as long as the counter lives.
    static void AddCounter(const std::shared_ptr<engine::paint::ColorCounter>& counter);
    // The paint colours enabled now, in the order they came.
    static std::vector<PaintColor*> Present();

private:
    void Register(const std::shared_ptr<engine::paint::ColorCounter>& counter);
    void UnregisterAll();

    struct Registration {
        std::weak_ptr<engine::paint::ColorCounter> counter;
        int id;
    };
    std::vector<Registration> registrations_;
    bool present_ = false;
};

}  // namespace tw
