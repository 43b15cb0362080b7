// A Bullet constraint that keeps two pivots between a minimum and a maximum distance with
// one-sided rows: the rope of a SpringJoint. The rows are speculative (they let the pivots
// close the remaining slack within a step but no more), so a fast fall stops at the limit.
#pragma once

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>

namespace engine::physics {

class DistanceLimitConstraint : public btTypedConstraint {
public:
    // Pivots in each body's centre-of-mass frame.
    DistanceLimitConstraint(btRigidBody& a, btRigidBody& b, const btVector3& pivotA, const btVector3& pivotB);

    void SetLimits(btScalar minDistance, btScalar maxDistance);
    void SetEnabledLimits(bool on) { limitsOn_ = on; }
    const btVector3& pivotA() const { return pivotA_; }
    const btVector3& pivotB() const { return pivotB_; }
    btVector3 WorldPivotA() const;
    btVector3 WorldPivotB() const;

    void getInfo1(btConstraintInfo1* info) override;
    void getInfo2(btConstraintInfo2* info) override;
    void setParam(int num, btScalar value, int axis = -1) override;
    btScalar getParam(int num, int axis = -1) const override;

private:
    btVector3 pivotA_, pivotB_;
    btScalar minDistance_ = 0, maxDistance_ = 0;
    bool limitsOn_ = true;
    bool rowMax_ = false, rowMin_ = false;
    btScalar erp_ = btScalar(0.5);
};

}  // namespace engine::physics
