// Base of the joints: ties this object's Rigidbody to a connected one (or to the world when
// none is set). Anchors and the rest pose are captured when the joint connects, at the first
// physics step where both bodies simulate, and again after Reconnect().
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

class btRigidBody;
class btTransform;
class btTypedConstraint;

namespace engine::physics {

class PhysicsWorld;
class Rigidbody;

class Joint : public Component {
public:
    ~Joint() override;

    // Null ties the joint to the world; a connected body that is destroyed leaves it loose.
    Rigidbody* connectedBody() const { return connectedBody_.get(); }
    void SetConnectedBody(Rigidbody* body);
    // In this object's local space.
    const vec3& anchor() const { return anchor_; }
    void SetAnchor(const vec3& a);
    // In the connected body's local space (world space without one); computed from the
    // anchor at connection while autoConfigureConnectedAnchor is on.
    const vec3& connectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(const vec3& a);
    bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
    void SetAutoConfigureConnectedAnchor(bool on) { autoConfigure_ = on; }
    // Whether the two joined bodies still collide with each other.
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool on);

    bool connected() const { return constraint_ != nullptr; }
    void Reconnect();

    void OnEnable() override;
    void OnDisable() override;

protected:
    Joint();
    // Orientation of the joint frame in the object's local space.
    virtual quat JointAxes() const { return quat(1.0f, 0.0f, 0.0f, 0.0f); }
    // Builds the constraint between a (the connected body or the world) and b (this
    // object's body), frames given in each body's centre-of-mass space.
    virtual std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                                const btTransform& frameA,
                                                                const btTransform& frameB) = 0;
    // Pushes the current settings before each step; true when they changed (wakes bodies).
    virtual bool UpdateConstraint(float dt) {
        (void)dt;
        return false;
    }
    btTypedConstraint* constraint() const { return constraint_.get(); }
    void MarkChanged() { changed_ = true; }

private:
    friend class PhysicsWorld;

    Ref<Rigidbody> connectedBody_;
    bool hasConnectedBody_ = false;
    vec3 anchor_{0.0f};
    vec3 connectedAnchor_{0.0f};
    bool autoConfigure_ = true;
    bool enableCollision_ = false;

    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btTypedConstraint> constraint_;
    Rigidbody* builtBody_ = nullptr;
    Rigidbody* builtConnected_ = nullptr;
    bool reconnect_ = false;
    bool changed_ = false;
    bool warnedNoBody_ = false;
    // Joint frames in each body's transform frame (unscaled), captured at connection.
    vec3 ownFramePosition_{0.0f};
    quat ownFrameRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    vec3 connectedFramePosition_{0.0f};
    quat connectedFrameRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    int bodyComVersion_ = -1, connectedComVersion_ = -1;
};

}  // namespace engine::physics
