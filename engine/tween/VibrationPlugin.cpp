/*
 * Moves a transform's local position, rotation or scale through a list of offsets around its start
 * value. A factory such as Punch builds the offsets and their end times, Startup stores the start
 * value, and Apply finds the segment for a given time and writes start plus offset. Startup must
 * therefore run before Apply. Nothing accumulates between calls, so times may be skipped or
 * visited again.
 */
#include "engine/tween/VibrationPlugin.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/TweenCore.h"

namespace engine::tween {

VibrationPlugin::VibrationPlugin(Transform& transform, VibrationProperty property, std::vector<vec3> offsets,
                                 std::vector<float> ends)
    : transform_(&transform), property_(property), offsets_(std::move(offsets)), ends_(std::move(ends)) {
    // Empty or unequal lists become a single zero offset, so Apply can index both lists freely and
    // the transform just holds its start value.
    if (offsets_.empty() || offsets_.size() != ends_.size()) {
        offsets_.assign(1, vec3(0.0f));
        ends_.assign(1, 1.0f);
    }
}

int VibrationPlugin::Swings(float duration, int vibrato) {
    const float f = static_cast<float>(std::max(0, vibrato)) * std::max(0.0f, duration);
    return std::clamp(static_cast<int>(std::isfinite(f) ? f : 2.0f), 2, 10000);
}

VibrationPlugin VibrationPlugin::Punch(Transform& transform, VibrationProperty property, const vec3& strength,
                                       float duration, int vibrato, float elasticity) {
    const int n = Swings(duration, vibrato);
    const float bounce = Mathf::Clamp01(std::isfinite(elasticity) ? elasticity : 1.0f);
    const float magnitude = glm::length(strength);
    // A zero strength keeps a zero direction, since dividing by its length would give NaN.
    const vec3 dir = magnitude > 0.0f && std::isfinite(magnitude) ? strength / magnitude : vec3(0.0f);
    std::vector<vec3> offsets;
    std::vector<float> ends;
    // Swing i lasts in proportion to i + 1: the punch settles more slowly than it starts.
    const float weights = static_cast<float>(n) * static_cast<float>(n + 1) / 2.0f;
    float acc = 0.0f;
    // With strength 4, four swings and elasticity 0.5, the offsets along dir are 4, -1.5, 2 and 0,
    // reached at 0.1, 0.3, 0.6 and 1.
    for (int i = 0; i < n; ++i) {
        acc += static_cast<float>(i + 1);
        ends.push_back(acc / weights);
        const float amp = magnitude * (1.0f - static_cast<float>(i) / static_cast<float>(n));
        if (i == n - 1)
            offsets.emplace_back(0.0f);
        else if (i == 0)
            offsets.push_back(dir * magnitude);
        else if (i % 2 == 1)
            offsets.push_back(-dir * amp * bounce);
        else
            offsets.push_back(dir * amp);
    }
    // Rounding in the running sum could leave the last fraction slightly off 1.
    ends.back() = 1.0f;
    return VibrationPlugin(transform, property, std::move(offsets), std::move(ends));
}

vec3 VibrationPlugin::ShakeDirection(const vec3& previous, float randomness, float r1, float r2) {
    const float len = glm::length(previous);
    // There is no previous swing on the first call, so any direction will do; the negated test
    // also brings NaN here.
    if (!(len > 1e-6f)) {
        // Uniform on the sphere.
        const float z = 2.0f * r1 - 1.0f;
        const float phi = 2.0f * Mathf::PI * r2;
        const float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
        return {s * std::cos(phi), s * std::sin(phi), z};
    }
    const vec3 base = -previous / len;
    // Turn the opposite direction by up to `randomness` degrees about a random perpendicular axis.
    const vec3 helper = std::fabs(base.x) < 0.9f ? vec3(1, 0, 0) : vec3(0, 1, 0);
    // The helper axis is chosen away from base, because a parallel one would give a zero cross
    // product that cannot be normalised. p1 and p2 then span the plane perpendicular to base.
    const vec3 p1 = glm::normalize(glm::cross(base, helper));
    const vec3 p2 = glm::cross(base, p1);
    const float around = 2.0f * Mathf::PI * r1;
    const vec3 axis = p1 * std::cos(around) + p2 * std::sin(around);
    const float limit = std::clamp(std::isfinite(randomness) ? randomness : 0.0f, 0.0f, 180.0f);
    // r2 = 0.5 means no turn; with a limit of 90, r2 = 0.75 turns by 45 degrees.
    const float angle = (2.0f * r2 - 1.0f) * limit * Mathf::Deg2Rad;
    return glm::normalize(glm::angleAxis(angle, axis) * base);
}

void VibrationPlugin::Startup(bool /*relative*/) {
    switch (property_) {
        case VibrationProperty::Position:
            start_ = transform_->localPosition();
            break;
        case VibrationProperty::Rotation:
            // The Euler angles are what offsets are added to; the quaternion is kept so the start
            // can be restored without a conversion.
            startQ_ = transform_->localRotation();
            start_ = QuatToEuler(startQ_);
            break;
        case VibrationProperty::Scale:
            start_ = transform_->localScale();
            break;
    }
}

void VibrationPlugin::Apply(const TweenCore& core, float t, int /*increments*/) {
    vec3 off(0.0f);
    if (t < 1.0f) {
        // Finds the first end not below t. With ends 0.1, 0.3, 0.6 and 1, t = 0.2 falls in segment
        // 1, and u = (0.2 - 0.1) / 0.2 = 0.5.
        const size_t i = static_cast<size_t>(std::lower_bound(ends_.begin(), ends_.end(), t) - ends_.begin());
        const size_t seg = std::min(i, ends_.size() - 1);
        const float s0 = seg > 0 ? ends_[seg - 1] : 0.0f;
        const float span = ends_[seg] - s0;
        const float u = span > 0.0f ? (t - s0) / span : 1.0f;
        const vec3 from = seg > 0 ? offsets_[seg - 1] : vec3(0.0f);
        off = from + (offsets_[seg] - from) * core.Eval(u);
    }
    const bool atStart = off == vec3(0.0f);
    switch (property_) {
        case VibrationProperty::Position:
            transform_->SetLocalPosition(atStart ? start_ : start_ + off);
            break;
        case VibrationProperty::Rotation:
            transform_->SetLocalRotation(atStart ? startQ_ : EulerToQuat(start_ + off));
            break;
        case VibrationProperty::Scale:
            transform_->SetLocalScale(atStart ? start_ : start_ + off);
            break;
    }
}

// Sums the whole path, back swings included: offsets 4, -1.5, 2, 0 give 4 + 5.5 + 3.5 + 2 = 15.
float VibrationPlugin::Distance() const {
    float d = 0.0f;
    vec3 prev(0.0f);
    for (const vec3& o : offsets_) {
        d += glm::length(o - prev);
        prev = o;
    }
    return d;
}

}  // namespace engine::tween
