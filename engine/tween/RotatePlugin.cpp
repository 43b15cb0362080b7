/*
 * Computes a rotation from a start, a change in Euler angles and an exact end quaternion. Startup,
 * or MakeFrom in its place, fills these from the transform's current rotation, and Apply then
 * scales the change by the eased progress. Fast modes add the change to the start angles, while
 * the axis modes build a turn and multiply it onto the start quaternion.
 */
#include "engine/tween/RotatePlugin.h"

#include <cmath>

#include "engine/tween/TweenCore.h"

namespace engine::tween {

namespace {
// Brings a difference into -180..180 degrees: 350 becomes -10 and -270 becomes 90, so a turn from
// 10 to 360 goes back by 10.
float ShortestDelta(float d) {
    d = std::fmod(d, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}
}  // namespace

RotatePlugin::RotatePlugin(Transform& transform, const vec3& endEuler, RotateMode mode, bool local)
    : transform_(&transform), end_(endEuler), mode_(mode), local_(local) {}

RotatePlugin RotatePlugin::LookAt(Transform& transform, const vec3& towards, const vec3& up) {
    RotatePlugin p(transform, towards, RotateMode::Fast, false);
    p.lookAt_ = true;
    p.up_ = up;
    return p;
}

quat RotatePlugin::Read() const {
    return local_ ? transform_->localRotation() : transform_->rotation();
}

void RotatePlugin::Write(const quat& q) const {
    if (local_)
        transform_->SetLocalRotation(q);
    else
        transform_->SetRotation(q);
}

// Sets the change from startEuler_ toward an absolute target (the fast modes).
void RotatePlugin::Prepare(const vec3& target) {
    const vec3 d = target - startEuler_;
    change_ =
        mode_ == RotateMode::Fast ? vec3(ShortestDelta(d.x), ShortestDelta(d.y), ShortestDelta(d.z)) : d;
    endQ_ = EulerToQuat(target);
}

// For a look-at, the direction comes from the position held at this moment, and relative is
// ignored. A target closer than 1e-6 gives no direction, so the start angles become the target and
// nothing turns.
void RotatePlugin::Startup(bool relative) {
    startQ_ = Read();
    startEuler_ = QuatToEuler(startQ_);
    if (lookAt_) {
        const vec3 dir = end_ - transform_->position();
        const vec3 target = glm::length(dir) > 1e-6f ? QuatToEuler(LookRotation(dir, up_)) : startEuler_;
        Prepare(target);
        return;
    }
    switch (mode_) {
        case RotateMode::Fast:
        case RotateMode::FastBeyond360:
            Prepare(relative ? startEuler_ + end_ : end_);
            break;
        case RotateMode::WorldAxisAdd:
            change_ = end_;
            // Multiplying on the left turns about the world or parent axes; the local mode
            // multiplies on the right, about the object's own axes.
            endQ_ = EulerToQuat(change_) * startQ_;
            break;
        case RotateMode::LocalAxisAdd:
            change_ = end_;
            endQ_ = startQ_ * EulerToQuat(change_);
            break;
    }
}

void RotatePlugin::Apply(const TweenCore& core, float t, int increments) {
    const float e = core.Eval(t);
    // Both ends write the stored quaternions, so they don't depend on a round trip through Euler
    // angles.
    if (increments == 0 && e == 1.0f) {
        Write(endQ_);
        return;
    }
    if (increments == 0 && e == 0.0f) {
        Write(startQ_);
        return;
    }
    // Incremental loops add whole changes: a change of 90 in loop 2 at e = 0.5 gives a turn of
    // 225.
    const vec3 turn = change_ * (static_cast<float>(increments) + e);
    switch (mode_) {
        case RotateMode::Fast:
        case RotateMode::FastBeyond360:
            Write(EulerToQuat(startEuler_ + turn));
            break;
        case RotateMode::WorldAxisAdd:
            Write(EulerToQuat(turn) * startQ_);
            break;
        case RotateMode::LocalAxisAdd:
            Write(startQ_ * EulerToQuat(turn));
            break;
    }
}

float RotatePlugin::Distance() const {
    return glm::length(change_);
}

// Swaps the ends: the given value becomes the start and is written at once, and the current
// rotation becomes the end. A look-at has no such form and returns false before touching anything.
bool RotatePlugin::MakeFrom(bool relative) {
    if (lookAt_) return false;
    const quat current = Read();
    const vec3 currentEuler = QuatToEuler(current);
    switch (mode_) {
        case RotateMode::Fast:
        case RotateMode::FastBeyond360:
            startEuler_ = relative ? currentEuler + end_ : end_;
            startQ_ = EulerToQuat(startEuler_);
            Prepare(currentEuler);
            break;
        case RotateMode::WorldAxisAdd:
            startQ_ = EulerToQuat(end_) * current;
            change_ = -end_;
            break;
        case RotateMode::LocalAxisAdd:
            startQ_ = current * EulerToQuat(end_);
            change_ = -end_;
            break;
    }
    // Set after the switch because Prepare also writes endQ_, from angles; the rotation read at
    // the top is the exact one to return to.
    endQ_ = current;
    Write(startQ_);
    return true;
}

}  // namespace engine::tween
