/*
 * Ties a collider to the physics world over its component life: enabling registers it, while
 * disabling, destroying or destructing unregisters it if still registered. Queries read the shape
 * and pose that the world keeps up to date.
 */
#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine::physics {

Collider::Collider() = default;

Collider::~Collider() {
    if (world_) world_->RemoveCollider(this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    shapeDirty_ = true;
    if (world_) world_->MarkStructureDirty();
}

// Walks from the own object to the root; a disabled, inactive or destroy-pending body is passed
// over and the search goes on upwards.
Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        for (auto& comp : t->gameObject().components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && !rb->destroyPending() && rb->isActiveAndEnabled())
                return rb;
    return nullptr;
}

Bounds Collider::bounds() const {
    // Sync before testing shape_, so that the box comes from the current pose.
    if (world_) world_->SyncTransforms();
    if (!world_ || !shape_) return Bounds(transform().position(), vec3(0.0f));
    btVector3 mn, mx;
    shape_->getAabb(ToBt(shapePosition_, shapeRotation_), mn, mx);
    Bounds b;
    b.center = ToGlm((mn + mx) * 0.5f);
    b.extents = ToGlm((mx - mn) * 0.5f);
    return b;
}

const std::string& Collider::tag() const { return gameObject().tag(); }
bool Collider::CompareTag(const std::string& t) const { return gameObject().CompareTag(t); }
int Collider::layer() const { return gameObject().layer(); }

void Collider::OnEnable() { PhysicsWorld::Get().AddCollider(this); }

void Collider::OnDisable() {
    if (world_) world_->RemoveCollider(this);
}

void Collider::OnDestroy() {
    if (world_) world_->RemoveCollider(this);
    // Goes through Find because world_ is set only while registered, and the world must hear of
    // the destruction even when the collider was disabled earlier.
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->ColliderDestroyed(this);
}

}  // namespace engine::physics
