// The spray radius slider of the painting panel: while enabled it passes each value of its
// slider on as OnSliderValueChanged. The spray station listens while it runs.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/event/Event.h"
#include "engine/ui/Slider.h"

namespace tw {

class PaintingSlider : public engine::Component {
public:
    engine::Event<float> OnSliderValueChanged;
    engine::Ref<engine::ui::Slider> slider;

    void OnEnable() override;
    void OnDisable() override;
    // The slider keeps its own colours.
    void ChangeSliderColor(const engine::Color&) {}

private:
    engine::Subscription sliderSubscription_;
};

}  // namespace tw
