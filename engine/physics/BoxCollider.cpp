/*
 * Turns a stored centre and size into a Bullet box: the setters replace non-finite input with zero
 * and only mark the shape dirty, and the build applies the scale.
 */
#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/BulletMath.h"

namespace engine::physics {

namespace {
constexpr float kMinExtent = 1e-4f;
}

void BoxCollider::SetCenter(const vec3& c) {
    center_ = IsFinite(c) ? c : vec3(0.0f);
    MarkShapeDirty();
}

void BoxCollider::SetSize(const vec3& s) {
    size_ = IsFinite(s) ? glm::abs(s) : vec3(0.0f);
    MarkShapeDirty();
}

Collider::ShapeBuild BoxCollider::BuildShape(const vec3& lossyScale) {
    // Bullet takes half extents, so size 2 at scale -3 gives 3; the floor keeps flat boxes from
    // reaching zero.
    const vec3 half = glm::max(glm::abs(size_ * lossyScale) * 0.5f, vec3(kMinExtent));
    auto box = std::make_unique<btBoxShape>(ToBt(half));
    // Keep the margin inside small boxes so the box keeps its size.
    box->setMargin(std::min(0.04f, std::min(half.x, std::min(half.y, half.z)) * 0.5f));
    ShapeBuild b;
    b.offset = center_ * lossyScale;
    b.shape = std::move(box);
    return b;
}

}  // namespace engine::physics
