// A simulated body. Dynamic bodies fall, collide and are pushed, and write their pose back
// to the transform after each physics step; kinematic bodies follow their transform (or
// MovePosition/MoveRotation) and push dynamic ones. Colliders on the object and on
// children without a body of their own make up its shape and mass distribution. Disabling
// the component (or its object) takes the body out of the simulation; its colliders then
// stay where they are as static ones.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

class btRigidBody;
class btCompoundShape;

namespace engine::physics {

class PhysicsWorld;
class Collider;

// Freezes motion along world axes (the values match the design's flags).
enum class RigidbodyConstraints : unsigned {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
inline RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
inline bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) == static_cast<unsigned>(flag);
}

enum class ForceMode {
    Force,           // mass * distance / time^2, over the next step
    Acceleration,    // distance / time^2, mass ignored
    Impulse,         // mass * distance / time, at once
    VelocityChange,  // distance / time, at once, mass ignored
};

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float mass);  // at least 1e-7
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float radiansPerSecond);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints c);

    vec3 velocity() const;
    void SetVelocity(const vec3& v);
    vec3 angularVelocity() const;  // radians per second, world axes
    void SetAngularVelocity(const vec3& w);

    // Diagonal inertia in the body's local axes; computed from the colliders unless set.
    vec3 inertiaTensor() const;
    void SetInertiaTensor(const vec3& inertia);
    void ResetInertiaTensor();
    // Centre of mass in the object's local space, from the colliders' volumes.
    vec3 centerOfMass() const;
    vec3 worldCenterOfMass() const;

    // The body's pose is its transform's; setting it teleports the body.
    vec3 position() const;
    void SetPosition(const vec3& p);
    quat rotation() const;
    void SetRotation(const quat& r);
    // Moves during the next physics step (a kinematic body sweeps and pushes on the way).
    void MovePosition(const vec3& p);
    void MoveRotation(const quat& r);

    void AddForce(const vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const vec3& torque, ForceMode mode = ForceMode::Force);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void ApplyMassProperties();
    void ApplyMotionSettings();

    PhysicsWorld* world_ = nullptr;
    float mass_ = 1.0f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float maxAngularVelocity_ = 7.0f;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    bool inertiaOverridden_ = false;
    vec3 inertiaOverride_{1.0f};

    // Simulation state (built by the world).
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCompoundShape> compound_;
    std::vector<Collider*> children_;  // colliders in compound_, by child index
    vec3 comOffset_{0.0f};      // centre of mass in the transform's (unscaled) frame
    vec3 computedInertia_{1.0f};
    bool compoundDirty_ = true;
    bool inSimulation_ = false;
    uint64_t syncedStamp_ = 0;
    int comVersion_ = 0;
    int depth_ = 0;  // hierarchy depth, parents write back first

    // Requests kept until the body exists or the next step.
    vec3 pendingVelocity_{0.0f}, pendingAngularVelocity_{0.0f};
    vec3 pendingForce_{0.0f}, pendingTorque_{0.0f};
    bool hasMovePosition_ = false, hasMoveRotation_ = false;
    vec3 movePosition_{0.0f};
    quat moveRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    bool movedThisStep_ = false;
    bool wantsSleep_ = false;
    vec3 preStepVelocity_{0.0f}, preStepAngularVelocity_{0.0f};
};

}  // namespace engine::physics
