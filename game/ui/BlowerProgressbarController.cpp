/*
 * Fades the canvas group in or out over one second and hands progress values to the slider. A call
 * whose reference is unset does nothing.
 */
#include "game/ui/BlowerProgressbarController.h"

#include "engine/tween/UiTweens.h"

namespace tw {

void BlowerProgressbarController::Show() {
    if (engine::ui::CanvasGroup* group = canvasGroup.get()) engine::tween::Fade(*group, 1.0f, 1.0f);
}

void BlowerProgressbarController::Hide() {
    if (engine::ui::CanvasGroup* group = canvasGroup.get()) engine::tween::Fade(*group, 0.0f, 1.0f);
}

void BlowerProgressbarController::UpdateProgressBar(float value) {
    if (engine::ui::Slider* s = slider.get()) s->SetValue(value);
}

}  // namespace tw
