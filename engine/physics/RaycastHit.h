// What a ray or sphere cast found: the collider, where, and on a mesh collider which
// triangle and texture coordinate. Pointers are valid for the frame of the query.
#pragma once

#include "engine/math/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::physics {

class Collider;
class Rigidbody;

struct RaycastHit {
    Collider* collider = nullptr;
    vec3 point{0.0f};
    vec3 normal{0.0f};
    float distance = 0.0f;
    int triangleIndex = -1;        // index into the mesh's triangle list; -1 unless a mesh
    vec2 textureCoord{0.0f};       // interpolated mesh UV; (0, 0) without UVs or mesh
    vec3 barycentricCoordinate{0.0f};

    GameObject* gameObject() const;
    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

}  // namespace engine::physics
