// Timed waits run as routines of an owning component (they end with it).
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace tw::Utility::CoroutineUtils {

// Waits `time` seconds of game time, then calls doneCallback.
engine::RoutineHandle StartWaiting(engine::Component& owner, float time, std::function<void()> doneCallback);
// Waits in steps of `increment` seconds, calling incrementCallback after each step with the
// time elapsed (countUp) or remaining, then doneCallback. A time of 0 or less calls
// doneCallback at once; an increment of 0 or less waits the whole time in one step.
engine::RoutineHandle StartWaiting(engine::Component& owner, float time, std::function<void()> doneCallback,
                                   float increment, std::function<void(float)> incrementCallback, bool countUp);

}  // namespace tw::Utility::CoroutineUtils
