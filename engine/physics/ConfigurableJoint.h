// A joint with every axis configurable: each linear and angular axis of the joint frame is
// locked, limited or free, and angular drives pull the body towards targetRotation relative
// to the rest pose captured at connection (identity = back to the rest pose).
#pragma once

#include <limits>

#include "engine/physics/Joint.h"

namespace engine::physics {

enum class ConfigurableJointMotion { Locked, Limited, Free };

struct SoftJointLimit {
    float limit = 0.0f;  // distance for linear limits, degrees for angular ones
};

struct JointDrive {
    float positionSpring = 0.0f;
    float positionDamper = 0.0f;
    float maximumForce = std::numeric_limits<float>::max();
};

class ConfigurableJoint : public Joint {
public:
    // The joint frame: x = axis, y = secondaryAxis made orthogonal, z = x cross y.
    const vec3& axis() const { return axis_; }
    void SetAxis(const vec3& a) { axis_ = a; }
    const vec3& secondaryAxis() const { return secondaryAxis_; }
    void SetSecondaryAxis(const vec3& a) { secondaryAxis_ = a; }

    ConfigurableJointMotion xMotion() const { return linearMotion_[0]; }
    ConfigurableJointMotion yMotion() const { return linearMotion_[1]; }
    ConfigurableJointMotion zMotion() const { return linearMotion_[2]; }
    void SetXMotion(ConfigurableJointMotion m) { SetLinear(0, m); }
    void SetYMotion(ConfigurableJointMotion m) { SetLinear(1, m); }
    void SetZMotion(ConfigurableJointMotion m) { SetLinear(2, m); }
    ConfigurableJointMotion angularXMotion() const { return angularMotion_[0]; }
    ConfigurableJointMotion angularYMotion() const { return angularMotion_[1]; }
    ConfigurableJointMotion angularZMotion() const { return angularMotion_[2]; }
    void SetAngularXMotion(ConfigurableJointMotion m) { SetAngular(0, m); }
    void SetAngularYMotion(ConfigurableJointMotion m) { SetAngular(1, m); }
    void SetAngularZMotion(ConfigurableJointMotion m) { SetAngular(2, m); }

    // Limited linear axes stay within +-limit of the anchor.
    const SoftJointLimit& linearLimit() const { return linearLimit_; }
    void SetLinearLimit(const SoftJointLimit& l);
    const SoftJointLimit& lowAngularXLimit() const { return lowAngularXLimit_; }
    void SetLowAngularXLimit(const SoftJointLimit& l);
    const SoftJointLimit& highAngularXLimit() const { return highAngularXLimit_; }
    void SetHighAngularXLimit(const SoftJointLimit& l);
    const SoftJointLimit& angularYLimit() const { return angularYLimit_; }  // +-limit
    void SetAngularYLimit(const SoftJointLimit& l);
    const SoftJointLimit& angularZLimit() const { return angularZLimit_; }  // +-limit
    void SetAngularZLimit(const SoftJointLimit& l);

    const JointDrive& angularXDrive() const { return angularXDrive_; }
    void SetAngularXDrive(const JointDrive& d);
    const JointDrive& angularYZDrive() const { return angularYZDrive_; }
    void SetAngularYZDrive(const JointDrive& d);
    const quat& targetRotation() const { return targetRotation_; }
    void SetTargetRotation(const quat& q);

    // Rotation of the body's joint frame relative to its rest pose (identity when not connected).
    quat currentRotation() const;

protected:
    quat JointAxes() const override;
    std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                        const btTransform& frameB) override;
    bool UpdateConstraint(float dt) override;

private:
    void SetLinear(int axis, ConfigurableJointMotion m);
    void SetAngular(int axis, ConfigurableJointMotion m);

    vec3 axis_{1.0f, 0.0f, 0.0f};
    vec3 secondaryAxis_{0.0f, 1.0f, 0.0f};
    ConfigurableJointMotion linearMotion_[3] = {ConfigurableJointMotion::Free, ConfigurableJointMotion::Free,
                                                ConfigurableJointMotion::Free};
    ConfigurableJointMotion angularMotion_[3] = {ConfigurableJointMotion::Free, ConfigurableJointMotion::Free,
                                                 ConfigurableJointMotion::Free};
    SoftJointLimit linearLimit_, lowAngularXLimit_, highAngularXLimit_, angularYLimit_, angularZLimit_;
    JointDrive angularXDrive_, angularYZDrive_;
    quat targetRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine::physics
