// On a ragdoll bone: after the first physics step, evens out its body's inertia tensor so the
// small bones do not spin wildly.
#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routine/Routine.h"

namespace tw {

class RagdollFixer : public engine::Component {
public:
    void Start() override { StartRoutine(Fix()); }

private:
    engine::Routine Fix() {
        co_await engine::NextFixedStep();
        if (auto* body = gameObject().GetComponent<engine::physics::Rigidbody>()) body->SetInertiaTensor(engine::vec3(1.0f));
    }
};

}  // namespace tw
