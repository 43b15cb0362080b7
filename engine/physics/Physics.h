// The physics queries and settings of the running engine's world: rays, sphere casts and
// overlaps with layer masks, gravity and the layer collision matrix. Queries see every
// transform change made before them (the world syncs first).
#pragma once

#include <optional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/RaycastHit.h"

namespace engine::physics {

class Collider;

enum class QueryTriggerInteraction {
    UseGlobal,  // as Physics::queriesHitTriggers says
    Ignore,
    Collide,
};

class Physics {
public:
    static constexpr float kDefaultMaxDistance = 500.0f;  // the game's ray length
    static constexpr unsigned kAllLayers = 0xFFFFFFFFu;
    static constexpr unsigned kIgnoreRaycastLayer = 1u << 2;  // layer 2, "Ignore Raycast"
    // Every layer but "Ignore Raycast", as rays use unless told otherwise.
    static constexpr unsigned kDefaultRaycastLayers = ~kIgnoreRaycastLayer;

    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kDefaultMaxDistance,
                                             unsigned layerMask = kDefaultRaycastLayers,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // One hit per collider, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kDefaultMaxDistance,
                                              unsigned layerMask = kDefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Sweeps a sphere along the ray; colliders the sphere already overlaps at the start
    // are not reported.
    static std::optional<RaycastHit> SphereCast(const Ray& ray, float radius, float maxDistance = kDefaultMaxDistance,
                                                unsigned layerMask = kDefaultRaycastLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders touching or inside the sphere.
    static std::vector<Collider*> OverlapSphere(const vec3& center, float radius, unsigned layerMask = kAllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static vec3 gravity();
    static void SetGravity(const vec3& g);
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    // Whether rays hit mesh triangles from behind (their front is where cross(b-a, c-a) points).
    static bool queriesHitBackfaces();
    static void SetQueriesHitBackfaces(bool hit);
    // Applies transform changes to the simulation now (queries and steps do it themselves).
    static void SyncTransforms();
};

}  // namespace engine::physics
