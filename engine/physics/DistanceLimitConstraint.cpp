/*
 * Keeps the distance between two body pivots within a range, using up to two one-sided solver rows
 * along the line joining them. For each solve, getInfo1 decides which rows exist and stores that
 * in rowMax_ and rowMin_; getInfo2 then fills exactly those rows, so it relies on getInfo1 having
 * run first.
 */
#include "engine/physics/DistanceLimitConstraint.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace engine::physics {

DistanceLimitConstraint::DistanceLimitConstraint(btRigidBody& a, btRigidBody& b, const btVector3& pivotA,
                                                 const btVector3& pivotB)
    : btTypedConstraint(POINT2POINT_CONSTRAINT_TYPE, a, b), pivotA_(pivotA), pivotB_(pivotB) {}

void DistanceLimitConstraint::SetLimits(btScalar minDistance, btScalar maxDistance) {
    // The minimum is settled first because the maximum is clamped against it: limits 2 and 1
    // become 2..2.
    minDistance_ = btMax(btScalar(0), minDistance);
    maxDistance_ = btMax(minDistance_, maxDistance);
}

btVector3 DistanceLimitConstraint::WorldPivotA() const { return m_rbA.getCenterOfMassTransform() * pivotA_; }
btVector3 DistanceLimitConstraint::WorldPivotB() const { return m_rbB.getCenterOfMassTransform() * pivotB_; }

void DistanceLimitConstraint::getInfo1(btConstraintInfo1* info) {
    const btScalar d = (WorldPivotB() - WorldPivotA()).length();
    // Coinciding pivots give no direction to act along, so no row is requested; a minimum of 0
    // needs none either.
    rowMax_ = limitsOn_ && d > SIMD_EPSILON;
    rowMin_ = limitsOn_ && d > SIMD_EPSILON && minDistance_ > 0;
    info->m_numConstraintRows = (rowMax_ ? 1 : 0) + (rowMin_ ? 1 : 0);
    info->nub = 0;
}

void DistanceLimitConstraint::getInfo2(btConstraintInfo2* info) {
    const btVector3 pa = WorldPivotA(), pb = WorldPivotB();
    const btVector3 delta = pb - pa;
    const btScalar d = delta.length();
    if (d <= SIMD_EPSILON) return;
    // Lever arms run from each centre of mass, the point about which Bullet applies the angular
    // part.
    const btVector3 ra = pa - m_rbA.getCenterOfMassPosition();
    const btVector3 rb = pb - m_rbB.getCenterOfMassPosition();
    int row = 0;
    // Row velocity = u.(vA - vB) at the pivots: with u from A to B it is positive when they
    // approach. The max row may only pull together, the min row only push apart; inside
    // the range the target lets them use up the slack in one step.
    const auto addRow = [&](btScalar sign, btScalar error) {
        const btVector3 u = delta / d * sign;
        const btVector3 angA = ra.cross(u), angB = rb.cross(u);
        // Rows lie rowskip scalars apart in the solver's arrays.
        const int o = row * info->rowskip;
        for (int k = 0; k < 3; ++k) {
            info->m_J1linearAxis[o + k] = u[k];
            info->m_J1angularAxis[o + k] = angA[k];
            if (info->m_J2linearAxis) info->m_J2linearAxis[o + k] = -u[k];
            info->m_J2angularAxis[o + k] = -angB[k];
        }
        // Only a violated limit is scaled by erp_: at 60 steps a second and erp_ 0.2, 0.1 too far
        // gives a target speed of 1.2, while 0.1 of slack gives -6.
        info->m_constraintError[o] = info->fps * (error > 0 ? erp_ * error : error);
        info->m_lowerLimit[o] = 0;
        info->m_upperLimit[o] = SIMD_INFINITY;
        ++row;
    };
    if (rowMax_) addRow(1, d - maxDistance_);
    // The flipped sign turns the direction around, and the error is positive when the pivots are
    // too close.
    if (rowMin_) addRow(-1, minDistance_ - d);
}

void DistanceLimitConstraint::setParam(int num, btScalar value, int axis) {
    (void)axis;
    // Both ERP parameters share one value; other parameters are ignored here and read back as 0.
    if (num == BT_CONSTRAINT_ERP || num == BT_CONSTRAINT_STOP_ERP) erp_ = value;
}

btScalar DistanceLimitConstraint::getParam(int num, int axis) const {
    (void)axis;
    return (num == BT_CONSTRAINT_ERP || num == BT_CONSTRAINT_STOP_ERP) ? erp_ : btScalar(0);
}

}  // namespace engine::physics
