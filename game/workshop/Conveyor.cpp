/*
 * Slides the rig by tweening its world x; Awake caches the transform, and MoveToNextPoint uses the
 * component's own when the cache is unset.
 */
#include "game/workshop/Conveyor.h"

#include "engine/tween/Tweens.h"

namespace tw {

void Conveyor::Awake() {
    conveyorTransform = &transform();
}

void Conveyor::MoveToNextPoint() {
    engine::Transform& t = conveyorTransform ? *conveyorTransform : transform();
    engine::tween::MoveX(t, t.position().x + StationSpacing, MoveSeconds).SetEase(engine::Ease::OutCubic);
}

}  // namespace tw
