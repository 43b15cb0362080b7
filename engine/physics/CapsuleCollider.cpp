/*
 * Turns a centre, radius, full height and axis into a Bullet capsule. The setters clean their
 * input and mark the shape dirty; the build applies the scale.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/BulletMath.h"

namespace engine::physics {

void CapsuleCollider::SetCenter(const vec3& c) {
    center_ = IsFinite(c) ? c : vec3(0.0f);
    MarkShapeDirty();
}

void CapsuleCollider::SetRadius(float r) {
    radius_ = std::isfinite(r) ? std::fabs(r) : 0.0f;
    MarkShapeDirty();
}

void CapsuleCollider::SetHeight(float h) {
    height_ = std::isfinite(h) ? std::fabs(h) : 0.0f;
    MarkShapeDirty();
}

void CapsuleCollider::SetDirection(int axis) {
    direction_ = Mathf::Clamp(axis, 0, 2);
    MarkShapeDirty();
}

Collider::ShapeBuild CapsuleCollider::BuildShape(const vec3& lossyScale) {
    const vec3 s = glm::abs(lossyScale);
    const float along = s[direction_];
    // The modulo picks the other two axes (direction 1 gives Z and X); the larger scale wins
    // because a capsule's cross-section stays round.
    const float across = std::max(s[(direction_ + 1) % 3], s[(direction_ + 2) % 3]);
    const float r = std::max(radius_ * across, 1e-4f);
    // Bullet's height leaves out the caps: height 2 with radius 0.5 gives 1, and a height below
    // the diameter gives 0, a sphere.
    const float cylinder = std::max(height_ * along - 2.0f * r, 0.0f);
    ShapeBuild b;
    b.offset = center_ * lossyScale;
    switch (direction_) {
        case 0: b.shape = std::make_unique<btCapsuleShapeX>(r, cylinder); break;
        case 2: b.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder); break;
        default: b.shape = std::make_unique<btCapsuleShape>(r, cylinder); break;
    }
    return b;
}

}  // namespace engine::physics
