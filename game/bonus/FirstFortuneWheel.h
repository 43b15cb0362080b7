// The first-start wheel on the loading screen: one scripted spin that always ends on the
// same prize picture, a get button with the prize pulsing, and the hand-over to the game.
// It pays nothing itself. Spin and get act once; a spin time of zero or less ends at once.
#pragma once

#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "game/bonus/StartupWheel.h"
#include "game/state/IStartupWheel.h"

namespace tw {

class FirstFortuneWheel : public engine::Component, public IStartupWheel {
public:
    engine::Ref<engine::GameObject> spinningObject;  // the disc: its z angle is the wheel angle
    engine::Ref<engine::GameObject> buttonSpin, buttonGet;
    engine::Ref<engine::GameObject> prizeTransform;  // pulses at the end
    engine::Ref<engine::GameObject> middlePosition;  // not read
    float rotationTime = 5.0f;
    float targetZAngle = 360.0f;
    bool isRotating = false;
    float startZAngle = 0.0f;

    // The start-up switches the wheel on through this.
    void Initialize() override { gameObject().SetActive(true); }
    void Awake() override;
    void Spin();
    engine::Routine StartRotation(float time, float angle);
    void GetPrize();

    // The wheel, hidden, under `parent` (the loading canvas).
    static FirstFortuneWheel* Build(engine::Transform& parent);

private:
    bool spun_ = false, taken_ = false;
};

}  // namespace tw
