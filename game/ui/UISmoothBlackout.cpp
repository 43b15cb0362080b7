/*
 * Chains two fades on one image: to opaque over `time` with the chosen ease, then to clear over a
 * fixed second.
 */
#include "game/ui/UISmoothBlackout.h"

#include "engine/tween/Sequence.h"
#include "engine/tween/UiTweens.h"

namespace tw {

void UISmoothBlackout::SmoothBlackout() {
    engine::ui::Image* image = panel.get();
    if (!image) return;
    engine::tween::Sequence(gameObject())
        .Append(engine::tween::Fade(*image, 1.0f, time).SetEase(ease))
        .Append(engine::tween::Fade(*image, 0.0f, 1.0f));
}

}  // namespace tw
