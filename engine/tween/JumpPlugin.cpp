/*
 * Interpolates a transform's position from the place Startup reads to end_, then adds a parabola
 * on y. Startup must run before Apply and Distance, since both measure from start_.
 */
#include "engine/tween/JumpPlugin.h"

#include <cmath>

#include "engine/tween/TweenCore.h"

namespace engine::tween {

JumpPlugin::JumpPlugin(Transform& transform, const vec3& end, float power, int jumps, bool local)
    : transform_(&transform),
      end_(end),
      power_(std::isfinite(power) ? power : 0.0f),
      jumps_(jumps < 1 ? 1 : jumps),
      local_(local) {}

void JumpPlugin::Startup(bool relative) {
    start_ = local_ ? transform_->localPosition() : transform_->position();
    if (relative) end_ += start_;
}

void JumpPlugin::Apply(const TweenCore& core, float t, int increments) {
    const float e = core.Eval(t);
    vec3 p;
    if (increments == 0 && e == 1.0f) {
        p = end_;
    } else {
        p = start_ + (end_ - start_) * (static_cast<float>(increments) + e);
        // With 2 jumps, e = 0.25 gives u = 0.5 and f = 0.5, so 4f(1 - f) is 1 and y gains the full
        // power_.
        const float u = Mathf::Clamp01(e) * static_cast<float>(jumps_);
        const float f = u - std::floor(u);
        if (e > 0.0f && e < 1.0f) p.y += power_ * 4.0f * f * (1.0f - f);
    }
    if (local_)
        transform_->SetLocalPosition(p);
    else
        transform_->SetPosition(p);
}

float JumpPlugin::Distance() const {
    return glm::length(end_ - start_);
}

}  // namespace engine::tween
