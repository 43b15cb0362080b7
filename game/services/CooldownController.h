// A cool-down timer: ready once `requiredDuration` seconds of game time have passed since the
// last reset.
#pragma once

#include "engine/core/Time.h"
#include "game/framework/Singleton.h"

namespace tw {

class CooldownController : public Singleton<CooldownController> {
public:
    float requiredDuration = 30.0f;
    float currentDuration = 0.0f;

    bool IsReady() const { return requiredDuration <= currentDuration; }
    void SetUp(float duration) { requiredDuration = duration; }
    void Reset() { currentDuration = 0.0f; }
    void Update() override { currentDuration += engine::Time::deltaTime(); }
};

}  // namespace tw
