// Small helpers shared by the physics suites: objects with one collider, and a component
// that records the contact events its object receives.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/SphereCollider.h"

namespace tw::test {

// Each callback appends a short word and the other collider's name, so a test can check how often
// and in what order contacts came. Triggers log their stay calls, but a continuing collision has
// no entry here, only its start and its end.
struct ContactLog : engine::Component {
    std::vector<std::string> events;
    void OnTriggerEnter(engine::physics::Collider& other) override { events.push_back("enter " + other.name()); }
    void OnTriggerStay(engine::physics::Collider& other) override { events.push_back("stay " + other.name()); }
    void OnTriggerExit(engine::physics::Collider& other) override { events.push_back("exit " + other.name()); }
    void OnCollisionEnter(const engine::physics::Collision& c) override {
        events.push_back("hit " + c.collider->name());
        lastCollision = c;
    }
    void OnCollisionExit(const engine::physics::Collision& c) override { events.push_back("part " + c.collider->name()); }
    // The whole string must match, prefix included: Count("hit floor") counts neither "part floor"
    // nor "hit floor2".
    int Count(const std::string& e) const {
        int n = 0;
        for (auto& s : events) n += s == e;
        return n;
    }
    // Overwritten by each new hit and left as it is when a contact ends.
    engine::physics::Collision lastCollision;
};

// Returns the collider rather than the object; callers reach the object and its transform through
// it. With the default size the faces lie 0.5 from the position.
inline engine::physics::BoxCollider* MakeBox(const std::string& name, const engine::vec3& position,
                                             const engine::vec3& size = engine::vec3(1.0f)) {
    auto* go = engine::GameObject::Create(name);
    go->transform().SetPosition(position);
    auto* box = go->AddComponent<engine::physics::BoxCollider>();
    box->SetSize(size);
    return box;
}

inline engine::physics::SphereCollider* MakeSphere(const std::string& name, const engine::vec3& position,
                                                   float radius = 0.5f) {
    auto* go = engine::GameObject::Create(name);
    go->transform().SetPosition(position);
    auto* s = go->AddComponent<engine::physics::SphereCollider>();
    s->SetRadius(radius);
    return s;
}

}  // namespace tw::test
