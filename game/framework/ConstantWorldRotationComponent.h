// Keeps an object's world rotation as it was when created, whatever its parents do.
#pragma once

#include "engine/core/GameObject.h"

namespace tw {

class ConstantWorldRotationComponent : public engine::Component {
public:
    engine::quat initRotation{1.0f, 0.0f, 0.0f, 0.0f};

    void Awake() override;
    void LateUpdate() override;
};

}  // namespace tw
