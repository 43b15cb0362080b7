// A rate-limited haptic pulse for continuous effects: callers add pending time each frame
// (at most 0.08 s is kept) and the controller plays a medium impact at most every
// minHapticDelay while time is pending. The vibration setting is the callers' to check.
#pragma once

#include "engine/core/Component.h"

namespace tw {

class HapticCustomController : public engine::Component {
public:
    static constexpr float MaxPending = 0.08f;
    float minHapticDelay = 0.06f;
    float hapticDelay = 0.0f;
    static inline float triggersTime = 0.0f;

    static void AddHapticTime();
    static void RemoveHapticTime();
    void LateUpdate() override;
};

}  // namespace tw
