// A jump: a straight move to the end position with `jumps` vertical arcs of height
// `power` added on top (each a parabola, up and back down), all on the tween's ease.
#pragma once

#include "engine/core/Transform.h"
#include "engine/tween/TweenPlugin.h"

namespace engine::tween {

class JumpPlugin final : public TweenPlugin {
public:
    JumpPlugin(Transform& transform, const vec3& end, float power, int jumps, bool local);

    void Startup(bool relative) override;
    void Apply(const TweenCore& core, float t, int increments) override;
    float Distance() const override;

private:
    Transform* transform_;
    vec3 start_{0.0f}, end_;
    float power_;
    int jumps_;
    bool local_;
};

}  // namespace engine::tween
