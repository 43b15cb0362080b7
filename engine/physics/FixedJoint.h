// Holds the body rigidly in the pose it had relative to the connected body (or the world)
// when the joint connected.
#pragma once

#include "engine/physics/Joint.h"

namespace engine::physics {

class FixedJoint : public Joint {
protected:
    std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                        const btTransform& frameB) override;
};

}  // namespace engine::physics
