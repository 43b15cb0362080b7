/*
 * Swings a hand between two angle limits and keeps the money multiplier in step with it,
 * recomputed at the end of each step.
 */
#include "game/shop/InstagramMultiplier.h"

#include "engine/core/Time.h"

namespace tw {

// Bands are 45 degrees wide from -90: an angle of 10 gives b = 2.2, so x3.
int InstagramMultiplier::MultiplierAt(float angle) {
    const float b = (angle + 90.0f) / 45.0f;
    if (b >= 3.0f) return 2;
    if (b >= 2.0f) return 3;
    if (b >= 1.0f) return 4;
    return 5;
}

void InstagramMultiplier::Step(float deltaTime) {
    const float step = rotationSpeed * direction * deltaTime;
    float delta = step;
    // The overshoot is dropped: from 89, a step of 2.5 moves only 1.
    if (rotation + step >= maxRotateAngle) {
        delta = maxRotateAngle - rotation;
        direction = -direction;
    } else if (rotation + step <= minRotateAngle) {
        delta = minRotateAngle - rotation;
        direction = -direction;
    }
    rotation += delta;
    if (engine::GameObject* h = hand.get()) {
        const float z = h->transform().localEulerAngles().z + delta;
        h->transform().SetLocalEulerAngles({0.0f, 0.0f, z});
    }
    ConfigureMultiplier();
}

void InstagramMultiplier::Update() {
    if (isRotating) Step(engine::Time::deltaTime());
}

}  // namespace tw
