// The rewarded controls' attention shake: every 3 s four quick punch rotations (0.1 s each)
// by the angle, its negative, the angle, its negative. Stopping puts the rotation back.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"

namespace tw {

class ShakeLoop {
public:
    // Shakes `shaking` by `angle` (Euler degrees) in a loop owned by `owner`.
    void Start(const engine::Object& owner, engine::Transform& shaking, const engine::vec3& angle);
    void Stop();
    bool IsRunning() const { return seq.IsActive(); }

    engine::tween::Sequence seq;
    engine::quat initialRotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Ref<engine::GameObject> shakingTransform;
};

}  // namespace tw
