// Tweens a transform's rotation (world or local) toward Euler angles in one of the rotate
// modes, or toward facing a point (look-at). Fast modes interpolate the Euler angles.
#pragma once

#include "engine/core/Transform.h"
#include "engine/tween/TweenPlugin.h"
#include "engine/tween/TweenTypes.h"

namespace engine::tween {

class RotatePlugin final : public TweenPlugin {
public:
    RotatePlugin(Transform& transform, const vec3& endEuler, RotateMode mode, bool local);
    // Turns (in world space) to face `towards`, the shortest way.
    static RotatePlugin LookAt(Transform& transform, const vec3& towards, const vec3& up);

    void Startup(bool relative) override;
    void Apply(const TweenCore& core, float t, int increments) override;
    float Distance() const override;
    bool MakeFrom(bool relative) override;

private:
    quat Read() const;
    void Write(const quat& q) const;
    void Prepare(const vec3& target);

    Transform* transform_;
    vec3 end_;
    RotateMode mode_;
    bool local_;
    bool lookAt_ = false;
    vec3 up_{0, 1, 0};
    quat startQ_{1, 0, 0, 0}, endQ_{1, 0, 0, 0};
    vec3 startEuler_{0.0f}, change_{0.0f};
};

}  // namespace engine::tween
