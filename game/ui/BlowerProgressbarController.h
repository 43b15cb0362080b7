// A fading progress slider for the blower.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"

namespace tw {

class BlowerProgressbarController : public engine::Component {
public:
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::Ref<engine::ui::Slider> slider;

    void Show();
    void Hide();
    void UpdateProgressBar(float value);
};

}  // namespace tw
