/*
 * Forwards static calls to the PhysicsWorld of the current engine, passing arguments on unchanged
 * and leaving their validation to the world. Queries and SyncTransforms look the world up with
 * Find and cope with there being none. Settings use Get, which asks the current engine for the
 * service, so they need a running engine.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine::physics {

// Without an engine or a world the answer is the same as for a ray that hits nothing.
std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, unsigned layerMask,
                                           QueryTriggerInteraction triggers) {
    PhysicsWorld* w = PhysicsWorld::Find();
    return w ? w->Raycast(ray, maxDistance, layerMask, triggers) : std::nullopt;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, unsigned layerMask,
                                            QueryTriggerInteraction triggers) {
    PhysicsWorld* w = PhysicsWorld::Find();
    return w ? w->RaycastAll(ray, maxDistance, layerMask, triggers) : std::vector<RaycastHit>{};
}

std::optional<RaycastHit> Physics::SphereCast(const Ray& ray, float radius, float maxDistance, unsigned layerMask,
                                              QueryTriggerInteraction triggers) {
    PhysicsWorld* w = PhysicsWorld::Find();
    return w ? w->SphereCast(ray, radius, maxDistance, layerMask, triggers) : std::nullopt;
}

// An empty list can mean no overlap, rejected input or no world; callers cannot tell these apart.
std::vector<Collider*> Physics::OverlapSphere(const vec3& center, float radius, unsigned layerMask,
                                              QueryTriggerInteraction triggers) {
    PhysicsWorld* w = PhysicsWorld::Find();
    return w ? w->OverlapSphere(center, radius, layerMask, triggers) : std::vector<Collider*>{};
}

// The values live in the world itself, so they belong to one engine and a new world starts from
// its own defaults.
vec3 Physics::gravity() { return PhysicsWorld::Get().gravity(); }
void Physics::SetGravity(const vec3& g) { PhysicsWorld::Get().SetGravity(g); }
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { PhysicsWorld::Get().IgnoreLayerCollision(a, b, ignore); }
bool Physics::GetIgnoreLayerCollision(int a, int b) { return PhysicsWorld::Get().GetIgnoreLayerCollision(a, b); }
bool Physics::queriesHitTriggers() { return PhysicsWorld::Get().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { PhysicsWorld::Get().queriesHitTriggers = hit; }
bool Physics::queriesHitBackfaces() { return PhysicsWorld::Get().queriesHitBackfaces; }
void Physics::SetQueriesHitBackfaces(bool hit) { PhysicsWorld::Get().queriesHitBackfaces = hit; }

// Without a world there is no simulation to bring up to date, so the call does nothing.
void Physics::SyncTransforms() {
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->SyncTransforms();
}

}  // namespace engine::physics
