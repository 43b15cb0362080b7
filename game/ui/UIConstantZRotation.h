// Spins a UI element about Z at a constant speed (degrees a second).
#pragma once

#include "engine/core/GameObject.h"

namespace tw {

class UIConstantZRotation : public engine::Component {
public:
    float rotationSpeed = 90.0f;
    engine::Ref<engine::GameObject> rotationTransform;  // this object when unset

    void Update() override;
};

}  // namespace tw
