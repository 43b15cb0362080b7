/*
 * Holds what callers ask of a body and carries it into Bullet's btRigidBody while there is one.
 * Without a body, forces and velocities gather in the pending fields, and ApplyMotionSettings
 * hands the gathered forces over once the body exists. A new mass or kinematic state also sets
 * compoundDirty_, which leaves the rebuild to the simulation. Non-finite input is dropped or
 * replaced before it is stored, since a single NaN would spread through the solver.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::physics {

namespace {
// Bullet scales velocity by (1 - damping)^dt each step, so this solves for the damping that makes
// that factor 1 - drag * dt. With drag 5 and dt 0.02 a step keeps 0.9; 0.9^50 is about 0.005, so
// the damping is about 0.995.
btScalar DampingFromDrag(float drag, float dt) {
    // Drag as the design means it: each step the velocity loses drag x dt of itself.
    if (!(drag > 0.0f) || !std::isfinite(drag)) return 0;
    dt = std::max(dt, 1e-4f);
    const float perStep = std::max(0.0f, 1.0f - drag * dt);
    // Once drag * dt reaches 1, as with drag 50 at 0.02 s, the whole velocity goes in one step.
    if (perStep <= 0.0f) return 1;
    return Mathf::Clamp(1.0f - std::pow(perStep, 1.0f / dt), 0.0f, 1.0f);
}

float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
vec3 Finite(const vec3& v) { return IsFinite(v) ? v : vec3(0.0f); }
}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    // Uses world_ and not PhysicsWorld::Get(), which would create a world during teardown if none
    // existed.
    if (world_) world_->RemoveBody(this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().AddBody(this); }

void Rigidbody::OnDisable() {
    if (world_) world_->RemoveBody(this);
}

void Rigidbody::SetMass(float mass) {
    // The floor keeps the divisions by mass_ in AddForce finite, and keeps Bullet from taking a
    // zero mass as a static body. NaN or infinity becomes 1.
    mass_ = std::max(Finite(mass, 1.0f), 1e-7f);
    if (body_) compoundDirty_ = true;  // mass spread and inertia follow
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    ApplyMotionSettings();
    // A sleeping body would otherwise hang in place after gravity is turned on, or miss the change
    // when it is turned off.
    if (body_ && !isKinematic_) body_->activate(true);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    // Setting the same value again must not reach the code below, which would stop a moving body.
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    // Either way it starts still: a kinematic body's sweep speed is not kept.
    pendingVelocity_ = vec3(0.0f);
    pendingAngularVelocity_ = vec3(0.0f);
    if (body_) {
        body_->setLinearVelocity(btVector3(0, 0, 0));
        body_->setAngularVelocity(btVector3(0, 0, 0));
        compoundDirty_ = true;  // the simulation re-adds it with the new kind
    }
}

void Rigidbody::SetDrag(float drag) {
    drag_ = std::max(0.0f, Finite(drag, 0.0f));
    ApplyMotionSettings();
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = std::max(0.0f, Finite(drag, 0.0f));
    ApplyMotionSettings();
}

// The limit is just stored; the body is not touched by this call.
void Rigidbody::SetMaxAngularVelocity(float w) { maxAngularVelocity_ = std::max(0.0f, Finite(w, 7.0f)); }

void Rigidbody::SetConstraints(RigidbodyConstraints c) {
    constraints_ = c;
    ApplyMotionSettings();
}

vec3 Rigidbody::velocity() const {
    if (!body_) return pendingVelocity_;
    return ToGlm(body_->getLinearVelocity());
}

void Rigidbody::SetVelocity(const vec3& v) {
    const vec3 value = Finite(v);
    if (isKinematic_) return;
    pendingVelocity_ = value;
    if (body_) {
        body_->setLinearVelocity(ToBt(value));
        // A zero velocity does not wake the body, so zeroing a resting one every frame lets it
        // stay asleep.
        if (glm::length(value) > 0.0f) body_->activate(true);
    }
}

vec3 Rigidbody::angularVelocity() const {
    if (!body_) return pendingAngularVelocity_;
    return ToGlm(body_->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(const vec3& w) {
    const vec3 value = Finite(w);
    if (isKinematic_) return;
    pendingAngularVelocity_ = value;
    if (body_) {
        body_->setAngularVelocity(ToBt(value));
        if (glm::length(value) > 0.0f) body_->activate(true);
    }
}

vec3 Rigidbody::inertiaTensor() const { return inertiaOverridden_ ? inertiaOverride_ : computedInertia_; }

void Rigidbody::SetInertiaTensor(const vec3& inertia) {
    // The floor on each axis keeps AddTorque's division finite and stops Bullet from reading a
    // zero as an axis that cannot turn.
    inertiaOverride_ = glm::max(Finite(inertia), vec3(1e-7f));
    inertiaOverridden_ = true;
    ApplyMassProperties();
}

void Rigidbody::ResetInertiaTensor() {
    inertiaOverridden_ = false;
    ApplyMassProperties();
}

vec3 Rigidbody::centerOfMass() const {
    const vec3 s = transform().lossyScale();
    // An axis scaled to 0 is divided by 1 instead. Otherwise an offset of 1 under scale 2 gives
    // 0.5 in local space.
    const vec3 safe(s.x != 0 ? s.x : 1, s.y != 0 ? s.y : 1, s.z != 0 ? s.z : 1);
    return comOffset_ / safe;
}

// The offset is already in scaled units, so rotation and position are applied but not the scale.
vec3 Rigidbody::worldCenterOfMass() const { return transform().position() + transform().rotation() * comOffset_; }

vec3 Rigidbody::position() const { return transform().position(); }
void Rigidbody::SetPosition(const vec3& p) {
    if (IsFinite(p)) transform().SetPosition(p);
}
quat Rigidbody::rotation() const { return transform().rotation(); }
void Rigidbody::SetRotation(const quat& r) {
    if (IsFinite(r) && glm::length(r) > 0.0f) transform().SetRotation(r);
}

void Rigidbody::MovePosition(const vec3& p) {
    if (!IsFinite(p)) return;
    // Only the request is recorded, and a later call before it is used replaces it. The transform
    // does not move here.
    movePosition_ = p;
    hasMovePosition_ = true;
}

void Rigidbody::MoveRotation(const quat& r) {
    if (!IsFinite(r) || glm::length(r) <= 0.0f) return;
    moveRotation_ = glm::normalize(r);
    hasMoveRotation_ = true;
}

void Rigidbody::AddForce(const vec3& force, ForceMode mode) {
    if (!IsFinite(force) || isKinematic_) return;
    if (!body_) {
        // Applied as the body joins the simulation.
        switch (mode) {
            case ForceMode::Force: pendingForce_ += force; break;
            // Uses the mass at the time of the call; a SetMass before the body exists does not
            // rescale what is already gathered.
            case ForceMode::Acceleration: pendingForce_ += force * mass_; break;
            // A mass of 2 and an impulse of 10 add 5 to the starting velocity.
            case ForceMode::Impulse: pendingVelocity_ += force / mass_; break;
            case ForceMode::VelocityChange: pendingVelocity_ += force; break;
        }
        return;
    }
    switch (mode) {
        case ForceMode::Force: body_->applyCentralForce(ToBt(force)); break;
        case ForceMode::Acceleration: body_->applyCentralForce(ToBt(force * mass_)); break;
        // applyCentralForce applies the linear factor itself, but setLinearVelocity does not, so
        // both velocity modes multiply by it here. Without that, an impulse would push the body
        // along a frozen axis.
        case ForceMode::Impulse: body_->setLinearVelocity(body_->getLinearVelocity() + ToBt(force / mass_) * body_->getLinearFactor()); break;
        case ForceMode::VelocityChange: body_->setLinearVelocity(body_->getLinearVelocity() + ToBt(force) * body_->getLinearFactor()); break;
    }
    body_->activate(true);
}

void Rigidbody::AddTorque(const vec3& torque, ForceMode mode) {
    if (!IsFinite(torque) || isKinematic_) return;
    if (!body_) {
        switch (mode) {
            case ForceMode::Force: pendingTorque_ += torque; break;
            case ForceMode::Acceleration: pendingTorque_ += torque * inertiaTensor(); break;
            case ForceMode::Impulse: pendingAngularVelocity_ += torque / inertiaTensor(); break;
            case ForceMode::VelocityChange: pendingAngularVelocity_ += torque; break;
        }
        return;
    }
    const btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force: body_->applyTorque(t); break;
        case ForceMode::Acceleration:
            // Scale by the inertia about each world axis so the angular acceleration is as given.
            body_->applyTorque(body_->getInvInertiaTensorWorld().inverse() * t);
            break;
        case ForceMode::Impulse: body_->applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange:
            // Angular velocity set directly also bypasses the angular factor, unlike the torque
            // calls above, so frozen axes are masked by hand.
            body_->setAngularVelocity(body_->getAngularVelocity() + t * body_->getAngularFactor());
            break;
    }
    body_->activate(true);
}

// Sets a flag that IsSleeping reports at once, without changing Bullet's activation state here.
void Rigidbody::Sleep() { wantsSleep_ = true; }

void Rigidbody::WakeUp() {
    wantsSleep_ = false;
    if (body_) body_->activate(true);
}

bool Rigidbody::IsSleeping() const {
    if (wantsSleep_) return true;
    return body_ && !isKinematic_ && body_->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::ApplyMassProperties() {
    if (!body_) return;
    if (isKinematic_) {
        // Zero mass gives Bullet an infinitely heavy body, which contacts and forces cannot push.
        body_->setMassProps(0, btVector3(0, 0, 0));
    } else {
        body_->setMassProps(mass_, ToBt(inertiaTensor()));
    }
    // setMassProps changes just the local inertia; this refreshes the world-space inverse that
    // AddTorque reads.
    body_->updateInertiaTensor();
}

// Can be repeated after any change of settings and does nothing without a body. Damping depends on
// the step length, so it is worked out here from the stored drag rather than in the setters.
void Rigidbody::ApplyMotionSettings() {
    if (!body_) return;
    const float dt = Engine::CurrentOrNull() ? Time::fixedDeltaTime() : 0.02f;
    int flags = body_->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (isKinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body_->setCollisionFlags(flags);
    if (isKinematic_) {
        // A kinematic body must stay active for Bullet to keep following its motion.
        body_->setActivationState(DISABLE_DEACTIVATION);
    } else if (body_->getActivationState() == DISABLE_DEACTIVATION) {
        // setActivationState ignores requests while deactivation is disabled, so the state has to
        // be forced for a body that became dynamic to be able to sleep again.
        body_->forceActivationState(ACTIVE_TAG);
    }
    body_->setFriction(kFriction);
    body_->setRestitution(0);
    body_->setDamping(DampingFromDrag(drag_, dt), DampingFromDrag(angularDrag_, dt));
    // A frozen axis gets 0 and a free one 1, so FreezePositionY alone gives the linear factor (1,
    // 0, 1).
    const auto factor = [&](RigidbodyConstraints f) { return HasFlag(constraints_, f) ? 0.0f : 1.0f; };
    body_->setLinearFactor(btVector3(factor(RigidbodyConstraints::FreezePositionX),
                                     factor(RigidbodyConstraints::FreezePositionY),
                                     factor(RigidbodyConstraints::FreezePositionZ)));
    body_->setAngularFactor(btVector3(factor(RigidbodyConstraints::FreezeRotationX),
                                      factor(RigidbodyConstraints::FreezeRotationY),
                                      factor(RigidbodyConstraints::FreezeRotationZ)));
    if (useGravity_ && !isKinematic_) {
        body_->setFlags(body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(ToBt(world_ ? world_->gravity() : vec3(0.0f, -9.81f, 0.0f)));
    } else {
        // The flag stops Bullet's world from giving the body its own gravity when the body is
        // added; zeroing the vector alone would not last.
        body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(btVector3(0, 0, 0));
    }
    // Must come after the factors are set, because applying a force multiplies it by them. For a
    // kinematic body the gathered forces stay untouched.
    if (!isKinematic_) {
        // Requests made before the body existed.
        if (pendingForce_ != vec3(0.0f)) body_->applyCentralForce(ToBt(pendingForce_));
        if (pendingTorque_ != vec3(0.0f)) body_->applyTorque(ToBt(pendingTorque_));
        // Cleared so that the next settings change does not apply them a second time.
        pendingForce_ = pendingTorque_ = vec3(0.0f);
    }
}

}  // namespace engine::physics
