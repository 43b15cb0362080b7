// Keeps the distance between the two anchors within [minDistance, maxDistance]. With
// spring 0 the limits are hard: a rope whose length can be set every frame (the claw's
// cable). With a spring, a force of spring x overshoot (plus damper x separation speed)
// pulls the anchors back into the range instead.
#pragma once

#include "engine/physics/Joint.h"

namespace engine::physics {

class SpringJoint : public Joint {
public:
    float spring() const { return spring_; }
    void SetSpring(float s);
    float damper() const { return damper_; }
    void SetDamper(float d);
    float minDistance() const { return minDistance_; }
    void SetMinDistance(float d);
    float maxDistance() const { return maxDistance_; }
    void SetMaxDistance(float d);  // at least 0; the body is woken when it changes

    // Distance between the anchors at the last physics step (0 when not connected).
    float currentDistance() const;

protected:
    std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                        const btTransform& frameB) override;
    bool UpdateConstraint(float dt) override;

private:
    float spring_ = 0.0f;
    float damper_ = 0.0f;
    float minDistance_ = 0.0f;
    float maxDistance_ = 0.0f;
};

}  // namespace engine::physics
