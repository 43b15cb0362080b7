// Conversions between the engine's glm types and Bullet's, and the surface settings every
// collider shares (internal to the physics module).
#pragma once

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "engine/math/Math.h"

namespace engine::physics {

inline btVector3 ToBt(const vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(const quat& q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform ToBt(const vec3& p, const quat& r) { return btTransform(ToBt(r), ToBt(p)); }
inline vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline quat ToGlm(const btQuaternion& q) { return quat(q.w(), q.x(), q.y(), q.z()); }

// Bullet multiplies the two frictions of a contact: this gives the design's 0.6 per pair.
inline constexpr float kFriction = 0.7745967f;

inline bool IsFinite(const vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool IsFinite(const quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace engine::physics
