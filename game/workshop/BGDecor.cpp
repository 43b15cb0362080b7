/*
 * Tweens local Z alone to 4 over 0.8 s.
 */
#include "game/workshop/BGDecor.h"

#include "engine/tween/Tweens.h"

namespace tw {

void BGDecor::MoveBack() {
    engine::tween::LocalMoveZ(transform(), BackZ, MoveBackSeconds);
}

}  // namespace tw
