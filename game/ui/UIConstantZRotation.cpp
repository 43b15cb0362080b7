/*
 * Adds the speed times the frame's duration to the current Z angle on each update, and sets X and
 * Y to zero.
 */
#include "game/ui/UIConstantZRotation.h"

#include "engine/core/Engine.h"

namespace tw {

void UIConstantZRotation::Update() {
    engine::GameObject* go = rotationTransform.get();
    engine::Transform& t = go ? go->transform() : transform();
    const float z = t.localEulerAngles().z + rotationSpeed * engine::Time::deltaTime();
    t.SetLocalEulerAngles(engine::vec3(0.0f, 0.0f, z));
}

}  // namespace tw
