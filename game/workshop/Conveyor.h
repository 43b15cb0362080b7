// The conveyor rig of a workshop level: it carries the toy, the camera and the background
// from one station to the next, 12 units along x.
#pragma once

#include "engine/core/GameObject.h"

namespace tw {

class Conveyor : public engine::Component {
public:
    static constexpr float StationSpacing = 12.0f;
    static constexpr float MoveSeconds = 1.5f;

    engine::Transform* conveyorTransform = nullptr;

    void Awake() override;
    // World x to its current x + 12 over 1.5 s, easing out.
    void MoveToNextPoint();
};

}  // namespace tw
