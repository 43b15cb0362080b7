/*
 * Drives one DistanceLimitConstraint in two ways. With no spring the constraint enforces the range
 * itself; with a spring its limits are switched off and UpdateConstraint applies opposite forces
 * at the pivots. Those forces last for one step, so UpdateConstraint has to run before each one.
 */
#include "engine/physics/SpringJoint.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/DistanceLimitConstraint.h"

namespace engine::physics {

namespace {
float NonNegative(float v) { return std::isfinite(v) ? std::max(0.0f, v) : 0.0f; }

// The mass the constraint direction feels at both pivots.
btScalar EffectiveMass(const btRigidBody& a, const btRigidBody& b, const btVector3& ra, const btVector3& rb,
                       const btVector3& u) {
    btScalar inv = a.getInvMass() + b.getInvMass();
    const btVector3 ca = ra.cross(u), cb = rb.cross(u);
    inv += ca.dot(a.getInvInertiaTensorWorld() * ca) + cb.dot(b.getInvInertiaTensorWorld() * cb);
    // Two immovable bodies give 0, which also brings the capped spring and damper to 0.
    return inv > SIMD_EPSILON ? 1 / inv : 0;
}
}  // namespace

void SpringJoint::SetSpring(float s) {
    spring_ = NonNegative(s);
    MarkChanged();
}

void SpringJoint::SetDamper(float d) {
    damper_ = NonNegative(d);
    MarkChanged();
}

void SpringJoint::SetMinDistance(float d) {
    d = NonNegative(d);
    // Setting an unchanged length every frame does not mark the joint as changed.
    if (d == minDistance_) return;
    minDistance_ = d;
    MarkChanged();
}

void SpringJoint::SetMaxDistance(float d) {
    d = NonNegative(d);
    if (d == maxDistance_) return;
    maxDistance_ = d;
    MarkChanged();
}

float SpringJoint::currentDistance() const {
    auto* c = static_cast<DistanceLimitConstraint*>(constraint());
    return c ? static_cast<float>((c->WorldPivotB() - c->WorldPivotA()).length()) : 0.0f;
}

std::unique_ptr<btTypedConstraint> SpringJoint::CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                                 const btTransform& frameA, const btTransform& frameB) {
    return std::make_unique<DistanceLimitConstraint>(a, b, frameA.getOrigin(), frameB.getOrigin());
}

bool SpringJoint::UpdateConstraint(float dt) {
    auto* c = static_cast<DistanceLimitConstraint*>(constraint());
    if (!c) return false;
    // If the minimum exceeds the maximum, the maximum wins: 3 and 2 give the range 2 to 2.
    const float lo = std::min(minDistance_, maxDistance_);
    c->SetLimits(lo, maxDistance_);
    c->SetEnabledLimits(spring_ <= 0.0f);
    if (spring_ <= 0.0f) return false;

    btRigidBody& a = c->getRigidBodyA();
    btRigidBody& b = c->getRigidBodyB();
    const btVector3 pa = c->WorldPivotA(), pb = c->WorldPivotB();
    const btVector3 delta = pb - pa;
    const btScalar d = delta.length();
    // Coinciding pivots give no direction to push along, and dividing by d would fail.
    if (d <= SIMD_EPSILON) return false;
    // Signed overshoot: for a range of 1 to 2, distance 2.5 gives 0.5 and 0.6 gives -0.4. Inside
    // the range neither spring nor damper acts.
    const btScalar over = d > maxDistance_ ? d - maxDistance_ : (d < lo ? d - lo : 0);
    if (over == 0) return false;
    const btVector3 u = delta / d;
    const btVector3 ra = pa - a.getCenterOfMassPosition(), rb = pb - b.getCenterOfMassPosition();
    const btScalar separation = u.dot(b.getVelocityInLocalPoint(rb) - a.getVelocityInLocalPoint(ra));
    // An explicit spring: keep it below what one step can integrate without blowing up.
    const btScalar m = EffectiveMass(a, b, ra, rb, u);
    const btScalar step = std::max(dt, 1e-4f);
    // With an effective mass of 1 and a 0.02 s step, stiffness is capped at 625 and the damper at
    // 50.
    const btScalar k = std::min<btScalar>(spring_, m * btScalar(0.25) / (step * step));
    const btScalar damp = std::min<btScalar>(damper_, m / step);
    // When stretched, the force on b points towards a; when too close, over is negative and it
    // points away.
    const btVector3 force = -(k * over + damp * separation) * u;
    if (!b.isStaticOrKinematicObject()) b.applyForce(force, rb);
    if (!a.isStaticOrKinematicObject()) a.applyForce(-force, ra);
    return true;
}

}  // namespace engine::physics
