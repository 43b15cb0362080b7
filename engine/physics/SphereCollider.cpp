/*
 * Turns a centre and radius into a Bullet sphere; the setters clean their input and mark the shape
 * dirty.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/BulletMath.h"

namespace engine::physics {

void SphereCollider::SetCenter(const vec3& c) {
    center_ = IsFinite(c) ? c : vec3(0.0f);
    MarkShapeDirty();
}

void SphereCollider::SetRadius(float r) {
    radius_ = std::isfinite(r) ? std::fabs(r) : 0.0f;
    MarkShapeDirty();
}

Collider::ShapeBuild SphereCollider::BuildShape(const vec3& lossyScale) {
    const vec3 s = glm::abs(lossyScale);
    // Radius 0.5 under scale (1, -3, 2) gives 1.5; the floor avoids an empty sphere.
    const float r = std::max(radius_ * std::max(s.x, std::max(s.y, s.z)), 1e-4f);
    ShapeBuild b;
    // The signed scale mirrors the centre with the object.
    b.offset = center_ * lossyScale;
    b.shape = std::make_unique<btSphereShape>(r);
    return b;
}

}  // namespace engine::physics
