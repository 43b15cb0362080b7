// A bonus icon beside a station bar that pops (a scale punch) when the bar reaches its
// bonus, once per rise past it. Its bonus is entry bonusIndex of its spot type's list; an
// index outside that list, or a type outside the four, gives it no bonus (it never pops).
#pragma once

#include <optional>

#include "engine/event/Event.h"
#include "engine/ui/Slider.h"
#include "game/state/SpotBonus.h"

namespace tw {

class SpotBonusScaler : public engine::Component {
public:
    enum class SpotType { FillerSpot = 0, PaintingSpot = 1, AccesoiringSpot = 2, StickeringSpot = 3 };
    static constexpr float PunchStrength = 0.5f, PunchSeconds = 0.4f;

    engine::Ref<engine::ui::Slider> progressBar;
    SpotType currentSpotType = SpotType::FillerSpot;
    int bonusIndex = 0;

    engine::Transform* currentTransform = nullptr;
    std::optional<SpotBonus> spotBonus;
    float startScale = 1.0f;
    bool isNeededAnimation = true;

    // Takes its transform, scale and bonus, and listens to the bar (wired before Start).
    void Start() override;
    void OnProgressChanged(float progress);

private:
    engine::Subscription valueSubscription_;
};

}  // namespace tw
