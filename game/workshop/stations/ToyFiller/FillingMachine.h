// The inflating station's template: the filling machine from primitives (pillars, the head
// housing with its nozzle, gauge, lid and pump handle), the air particles at the nozzle, the
// overflow bubbles around the toy and the point where the toy's hip is held while it fills.
#pragma once

#include "engine/core/GameObject.h"

namespace tw {

struct FillingMachine {
    // Where the toy's hip is held, in the station's space.
    static constexpr engine::vec3 ToyPoint{0.0f, 1.6f, 0.1f};
    // How far the pump handle stands up before the first hold.
    static constexpr float HandTravel = 0.6f;

    static void Build(engine::GameObject& root);
};

}  // namespace tw
