/*
 * Tweens the scale to MaxScale and back without end, time seconds each way.
 */
#include "game/ui/ButtonScaler.h"

#include "engine/tween/Tweens.h"

namespace tw {

void ButtonScaler::StartScaling() {
    engine::tween::Scale(transform(), MaxScale, time).SetEase(Easing).SetLoops(-1, engine::tween::LoopType::Yoyo);
}

}  // namespace tw
