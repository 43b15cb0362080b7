// Lets the player turn the toy by dragging beside it: a press on this object's collider
// starts a turn, and each frame the finger's sideways move turns the toy's parent about its
// own up axis (150 degrees per unit). The toy is taken at the first turn, so the spinner may
// be made before a toy is chosen.
#pragma once

#include "engine/core/GameObject.h"

namespace tw {

class ManualToySpiner : public engine::Component {
public:
    static constexpr float kDegreesPerUnit = 150.0f;

    unsigned mask = ~0u;  // every layer but "Toy", "Conveyor" and "Default"
    bool isTurning = false;
    engine::vec3 lastPoint{0.0f};

    void Awake() override;
    void Update() override;

    // The transform that turns (the parent of the level toy's capsule collider), or none.
    engine::Transform* Turned() const;

private:
    engine::vec3 PointerPoint() const;
    void TakeToy();
    engine::Ref<engine::GameObject> capsule_;
};

}  // namespace tw
