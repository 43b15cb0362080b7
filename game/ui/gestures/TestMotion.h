// The motion schemes' tuning on one object, for trying them out: a body's and a plain
// object's forces and limits, sensitivity and gravity. By itself it only records where a
// press began.
#pragma once

#include "engine/core/Object.h"
#include "game/ui/gestures/PlayerControlTypes.h"

namespace tw {

class TestMotion : public PlayerControlTypes {
public:
    engine::Ref<engine::physics::Rigidbody> rb;
    float forceRb = 1.0f, forceVerticalRb = 1.0f, forceHorizontalRb = 1.0f;
    float velocityLimitXRb = 10.0f, velocityLimitYRb = 10.0f, velocityLimitZRb = 10.0f;

    engine::Ref<engine::GameObject> objectToMove;
    float forceTr = 1.0f, forceVerticalTr = 1.0f, forceHorizontalTr = 1.0f;
    float velocityLimitXTr = 10.0f, velocityLimitYTr = 10.0f, velocityLimitZTr = 10.0f;

    float sens = 1.0f;
    float grv = 1.0f;
    engine::vec2 pressPoint{0.0f};

    void Update() override;
};

}  // namespace tw
