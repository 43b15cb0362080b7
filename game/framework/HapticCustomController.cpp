/*
 * Drains the shared pending time by one frame delta per LateUpdate, so pulses go on only while
 * callers keep refilling it.
 */
#include "game/framework/HapticCustomController.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/platform/Haptics.h"

namespace tw {

void HapticCustomController::AddHapticTime() {
    triggersTime = std::min(triggersTime + engine::Time::deltaTime(), MaxPending);
}

void HapticCustomController::RemoveHapticTime() {
    triggersTime = std::max(triggersTime - engine::Time::deltaTime(), 0.0f);
}

void HapticCustomController::LateUpdate() {
    if (hapticDelay >= minHapticDelay && triggersTime > 0.0f) {
        hapticDelay = 0.0f;
        engine::platform::Haptics::PlayPreset(engine::platform::HapticPreset::MediumImpact);
    }
    // Drained after the test, so time added earlier in this frame can still fire a pulse.
    RemoveHapticTime();
    hapticDelay += engine::Time::deltaTime();
}

}  // namespace tw
