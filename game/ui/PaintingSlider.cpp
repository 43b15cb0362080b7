/*
 * Subscribes to the slider on enable and drops the subscription on disable; without a slider
 * nothing is forwarded.
 */
#include "game/ui/PaintingSlider.h"

namespace tw {

void PaintingSlider::OnEnable() {
    engine::ui::Slider* s = slider.get();
    if (!s) return;
    sliderSubscription_ = s->onValueChanged.Subscribe([this](float value) { OnSliderValueChanged.Invoke(value); });
}

void PaintingSlider::OnDisable() {
    sliderSubscription_.Dispose();
}

}  // namespace tw
