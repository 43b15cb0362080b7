// A contact as told to OnCollisionEnter/Exit: seen from the receiving object, `collider`
// and `rigidbody` are the other side's; the normal points from the other side to ours.
#pragma once

#include "engine/math/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::physics {

class Collider;
class Rigidbody;

struct Collision {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    vec3 point{0.0f};
    vec3 normal{0.0f};
    // Velocity of the other side relative to ours at the contact, before it was resolved.
    vec3 relativeVelocity{0.0f};

    GameObject* gameObject() const;
    Transform* transform() const;
};

}  // namespace engine::physics
