/*
 * Slides the table with a tween whose target is worked out once, from the position at the moment
 * of the call.
 */
#include "game/workshop/LastTableAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/framework/Singleton.h"

namespace tw {

LastTableAnimator* LastTableAnimator::Instance() {
    return Singleton<LastTableAnimator>::Instance();
}

void LastTableAnimator::MoveDown() {
    engine::tween::LocalMoveX(transform(), transform().position().x + kSlide, kSlideSeconds);
}

}  // namespace tw
