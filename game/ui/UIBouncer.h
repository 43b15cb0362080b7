// An attention pulse: after a wait, punches its scale up and back, a given number of times
// (or for ever), with a pause between pulses.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"

namespace tw {

class UIBouncer : public engine::Component {
public:
    engine::Ref<engine::GameObject> currentTransform;  // this object when unset
    float startScale = 1.0f;                           // the X scale when created (1 when 0)
    float timeBeforeScaling = 0.5f;
    float scaleTo = 1.15f;
    float scaleTime = 0.5f;
    float scaleDelay = 1.0f;
    int scalingCount = -1;  // -1: for ever

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Transform& Target() const;
    void StartPulse();

    engine::tween::Sequence seq;
    engine::tween::Sequence seqWaitForTime;
};

}  // namespace tw
