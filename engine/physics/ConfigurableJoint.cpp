/*
 * Maps the joint's settings onto a Bullet six-degree spring constraint. The setters store a value
 * and flag the change; JointAxes orients the frame and CreateConstraint makes the constraint
 * without any of the limits or drives. UpdateConstraint then writes them all from the stored
 * fields, limits first and drives after, so it has to run before the settings take effect.
 */
#include "engine/physics/ConfigurableJoint.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletMath.h"

namespace engine::physics {

namespace {
constexpr float kMaxSwing = 89.0f;  // the middle Euler axis cannot reach 90 degrees

float Degrees(const SoftJointLimit& l) { return std::isfinite(l.limit) ? l.limit : 0.0f; }
}  // namespace

// The axis indexes a three-element array unchecked, so it must be 0..2, as the public per-axis
// setters pass.
void ConfigurableJoint::SetLinear(int axis, ConfigurableJointMotion m) {
    linearMotion_[axis] = m;
    MarkChanged();
}
void ConfigurableJoint::SetAngular(int axis, ConfigurableJointMotion m) {
    angularMotion_[axis] = m;
    MarkChanged();
}
void ConfigurableJoint::SetLinearLimit(const SoftJointLimit& l) {
    linearLimit_ = l;
    MarkChanged();
}
void ConfigurableJoint::SetLowAngularXLimit(const SoftJointLimit& l) {
    lowAngularXLimit_ = l;
    MarkChanged();
}
void ConfigurableJoint::SetHighAngularXLimit(const SoftJointLimit& l) {
    highAngularXLimit_ = l;
    MarkChanged();
}
void ConfigurableJoint::SetAngularYLimit(const SoftJointLimit& l) {
    angularYLimit_ = l;
    MarkChanged();
}
void ConfigurableJoint::SetAngularZLimit(const SoftJointLimit& l) {
    angularZLimit_ = l;
    MarkChanged();
}
void ConfigurableJoint::SetAngularXDrive(const JointDrive& d) {
    angularXDrive_ = d;
    MarkChanged();
}
void ConfigurableJoint::SetAngularYZDrive(const JointDrive& d) {
    angularYZDrive_ = d;
    MarkChanged();
}
void ConfigurableJoint::SetTargetRotation(const quat& q) {
    // A zero or non-finite quaternion cannot be normalised, so the previous target stays.
    if (!IsFinite(q) || glm::length(q) <= 0.0f) return;
    targetRotation_ = glm::normalize(q);
    MarkChanged();
}

quat ConfigurableJoint::JointAxes() const {
    vec3 x = glm::length(axis_) > 1e-6f ? glm::normalize(axis_) : vec3(1, 0, 0);
    // Removes the part of the secondary axis that lies along x: with x = (1, 0, 0), a secondary
    // axis of (1, 1, 0) becomes (0, 1, 0).
    vec3 y = secondaryAxis_ - glm::dot(secondaryAxis_, x) * x;
    if (glm::length(y) < 1e-6f) {
        // Any direction across the main axis will do.
        y = std::fabs(x.y) < 0.9f ? vec3(0, 1, 0) : vec3(1, 0, 0);
        // The 0.9 test picks a world axis far enough from x that a good length is left here (at
        // least about 0.43), so the normalisation below never divides by zero.
        y -= glm::dot(y, x) * x;
    }
    y = glm::normalize(y);
    // This order of the cross product makes the basis right-handed, which the conversion to a
    // quaternion needs.
    const vec3 z = glm::cross(x, y);
    return glm::normalize(glm::quat_cast(mat3(x, y, z)));
}

std::unique_ptr<btTypedConstraint> ConfigurableJoint::CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                                       const btTransform& frameA,
                                                                       const btTransform& frameB) {
    return std::make_unique<btGeneric6DofSpring2Constraint>(a, b, frameA, frameB, RO_XYZ);
}

quat ConfigurableJoint::currentRotation() const {
    auto* c = static_cast<btGeneric6DofSpring2Constraint*>(constraint());
    if (!c) return quat(1, 0, 0, 0);
    // Refreshes Bullet's cached frames from the present body poses; without it the result would
    // date from the last solve.
    c->calculateTransforms();
    const btQuaternion qa = c->getCalculatedTransformA().getRotation();
    const btQuaternion qb = c->getCalculatedTransformB().getRotation();
    // Frame B as seen from frame A, so a motion shared by both bodies cancels out.
    return glm::normalize(ToGlm(qa.inverse() * qb));
}

bool ConfigurableJoint::UpdateConstraint(float dt) {
    (void)dt;
    auto* c = static_cast<btGeneric6DofSpring2Constraint*>(constraint());
    if (!c) return false;
    // A negative or non-finite limit counts as 0, which makes a Limited axis behave as Locked.
    const float linear = std::max(0.0f, std::isfinite(linearLimit_.limit) ? linearLimit_.limit : 0.0f);
    btVector3 lo, hi;
    for (int i = 0; i < 3; ++i) {
        switch (linearMotion_[i]) {
            case ConfigurableJointMotion::Locked: lo[i] = hi[i] = 0; break;
            case ConfigurableJointMotion::Limited: lo[i] = -linear, hi[i] = linear; break;
            case ConfigurableJointMotion::Free: lo[i] = 1, hi[i] = -1; break;  // lower above upper: free
        }
    }
    // Must be handed over here, since the angular loop reuses lo and hi.
    c->setLinearLowerLimit(lo);
    c->setLinearUpperLimit(hi);

    // Each pair is put in order because lower above upper would free the axis: a low of 30 and a
    // high of -10 give -10..30. Y and Z are symmetric, and Y is also capped by kMaxSwing.
    const float limits[3][2] = {
        {std::min(Degrees(lowAngularXLimit_), Degrees(highAngularXLimit_)),
         std::max(Degrees(lowAngularXLimit_), Degrees(highAngularXLimit_))},
        {-std::min(std::fabs(Degrees(angularYLimit_)), kMaxSwing), std::min(std::fabs(Degrees(angularYLimit_)), kMaxSwing)},
        {-std::fabs(Degrees(angularZLimit_)), std::fabs(Degrees(angularZLimit_))},
    };
    for (int i = 0; i < 3; ++i) {
        switch (angularMotion_[i]) {
            case ConfigurableJointMotion::Locked: lo[i] = hi[i] = 0; break;
            case ConfigurableJointMotion::Limited:
                lo[i] = limits[i][0] * Mathf::Deg2Rad;
                hi[i] = limits[i][1] * Mathf::Deg2Rad;
                break;
            case ConfigurableJointMotion::Free: lo[i] = 1, hi[i] = -1; break;
        }
    }
    c->setAngularLowerLimit(lo);
    c->setAngularUpperLimit(hi);

    btVector3 target;
    // Uses the same XYZ order as the constraint was created with, so target[i] can be compared
    // with the angle of axis i.
    btGeneric6DofSpring2Constraint::matrixToEulerXYZ(btMatrix3x3(ToBt(targetRotation_)), target);
    bool calculated = false;
    for (int i = 0; i < 3; ++i) {
        const JointDrive& d = i == 0 ? angularXDrive_ : angularYZDrive_;
        // Bullet numbers the linear axes 0..2 and the angular ones 3..5.
        const int dof = 3 + i;
        float ks = std::isfinite(d.positionSpring) ? std::max(0.0f, d.positionSpring) : 0.0f;
        const float kd = std::isfinite(d.positionDamper) ? std::max(0.0f, d.positionDamper) : 0.0f;
        // A damper alone is enough to switch the drive on; a zero, negative or NaN maximum force
        // switches it off.
        const bool on = angularMotion_[i] != ConfigurableJointMotion::Locked && (ks > 0.0f || kd > 0.0f) &&
                        d.maximumForce > 0.0f;
        c->enableSpring(dof, on);
        if (!on) continue;
        if (d.maximumForce < std::numeric_limits<float>::max()) {
            // The drive's torque never exceeds its maximum force.
            if (!calculated) c->calculateTransforms();
            calculated = true;
            const float error = std::fabs(c->getAngle(i) - target[i]);
            // Softens the spring for the present error: stiffness 100, error 0.5 and maximum 10
            // would give 50, so stiffness drops to 20. The error cannot be zero here, as the
            // product exceeds a positive maximum.
            if (ks * error > d.maximumForce) ks = d.maximumForce / error;
        }
        c->setStiffness(dof, ks, true);
        c->setDamping(dof, kd, true);
        c->setEquilibriumPoint(dof, target[i]);
    }
    return false;
}

}  // namespace engine::physics
