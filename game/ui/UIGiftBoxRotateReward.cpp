/*
 * Scales each turn by the frame time, so half a second gives 15 degrees.
 */
#include "game/ui/UIGiftBoxRotateReward.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace tw {

void UIGiftBoxRotateReward::Update() {
    transform().Rotate(engine::vec3(0.0f, DegreesPerSecond * engine::Time::deltaTime(), 0.0f));
}

}  // namespace tw
