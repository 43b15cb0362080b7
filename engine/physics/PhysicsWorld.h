// The physics state of one engine (an EngineService): a Bullet simulation stepped on every
// fixed step (0.02 s of scaled game time, so nothing moves at time scale 0), the colliders
// for queries, the layer collision matrix, and trigger and collision events.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"

namespace engine::physics {

class Collider;
class Rigidbody;
class Joint;

class PhysicsWorld : public EngineService {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    // The world of the running engine (created on first use).
    static PhysicsWorld& Get();
    // The world of the running engine if it has one.
    static PhysicsWorld* Find();

    vec3 gravity() const { return gravity_; }
    void SetGravity(const vec3& g);
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;
    bool LayersCollide(int layer1, int layer2) const;
    bool queriesHitTriggers = true;
    bool queriesHitBackfaces = false;

    // One simulation step: sync, simulate, write poses back, send trigger and collision events.
    void Step(float dt);
    void SyncTransforms();
    int stepCount() const { return stepCount_; }

    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, unsigned layerMask,
                                      QueryTriggerInteraction triggers);
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, unsigned layerMask,
                                       QueryTriggerInteraction triggers);
    std::optional<RaycastHit> SphereCast(const Ray& ray, float radius, float maxDistance, unsigned layerMask,
                                         QueryTriggerInteraction triggers);
    std::vector<Collider*> OverlapSphere(const vec3& center, float radius, unsigned layerMask,
                                         QueryTriggerInteraction triggers);

private:
    friend class Collider;
    friend class Rigidbody;
    friend class Joint;
    struct Impl;

    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    void ColliderDestroyed(Collider* c);
    void AddBody(Rigidbody* rb);
    void RemoveBody(Rigidbody* rb);
    void AddJoint(Joint* j);
    void RemoveJoint(Joint* j);
    void MarkStructureDirty() { structureDirty_ = true; }
    void SyncBody(Rigidbody* rb, bool forStep);
    void RebuildCompound(Rigidbody* rb);
    void SyncJoint(Joint* j, bool forStep);
    void SendCollisionEvents();
    void SendTriggerEvents();

    Engine& engine_;
    int hookId_ = 0;
    std::unique_ptr<Impl> impl_;
    vec3 gravity_{0.0f, -9.81f, 0.0f};
    unsigned layerMasks_[32];
    bool structureDirty_ = true;
    int stepCount_ = 0;
};

}  // namespace engine::physics
