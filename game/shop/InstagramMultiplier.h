// The result panel's swinging hand: while rotating it swings between its two angles at its
// speed, turning at each end, and the angle picks the money multiplier: x2 from 45 degrees
// up, x3 from 0, x4 from -45, x5 below.
#pragma once

#include "engine/core/GameObject.h"

namespace tw {

class InstagramMultiplier : public engine::Component {
public:
    engine::Ref<engine::GameObject> hand;
    float rotationSpeed = 150.0f;
    float minRotateAngle = -90.0f;
    float maxRotateAngle = 90.0f;
    bool isRotating = false;
    float direction = 1.0f;
    float rotation = 0.0f;

    int Multiplier() const { return multiplier; }
    static int MultiplierAt(float angle);
    // The multiplier of the angle the hand rests at.
    void ConfigureMultiplier() { multiplier = MultiplierAt(rotation); }
    void SetRotating(bool value) { isRotating = value; }
    // One frame of swing.
    void Step(float deltaTime);
    void Update() override;

private:
    int multiplier = 3;
};

}  // namespace tw
