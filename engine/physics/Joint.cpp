/*
 * Records joint settings and flags for PhysicsWorld, which builds, rebuilds and drops the Bullet
 * constraint when it syncs; enabling registers the joint there and disabling takes it out.
 */
#include "engine/physics/Joint.h"

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine::physics {

Joint::Joint() = default;

Joint::~Joint() {
    // RemoveJoint and the world's destructor both clear world_, so a joint that is already out
    // skips this.
    if (world_) world_->RemoveJoint(this);
}

void Joint::SetConnectedBody(Rigidbody* body) {
    connectedBody_ = body;
    // Tells a joint tied to the world (false) from one whose body was destroyed (true, with a null
    // reference).
    hasConnectedBody_ = body != nullptr;
    changed_ = true;
}

void Joint::SetAnchor(const vec3& a) {
    if (IsFinite(a)) anchor_ = a;
}

void Joint::SetConnectedAnchor(const vec3& a) {
    if (IsFinite(a)) connectedAnchor_ = a;
}

void Joint::SetEnableCollision(bool on) {
    if (enableCollision_ == on) return;
    enableCollision_ = on;
    reconnect_ = true;  // Bullet only sets this when the constraint is added
}

void Joint::Reconnect() { reconnect_ = true; }

void Joint::OnEnable() {
    reconnect_ = false;
    PhysicsWorld::Get().AddJoint(this);
}

void Joint::OnDisable() {
    if (world_) world_->RemoveJoint(this);
}

}  // namespace engine::physics
