/*
 * Runs timed waits as coroutines started on the owner. Wait suspends at most once, while Steps
 * suspends once per increment and reports after each; both call `done` last, if it is set. The
 * callbacks are passed by value, so the coroutine keeps its own copies across suspensions.
 */
#include "game/framework/CoroutineUtils.h"

#include <cmath>

namespace tw::Utility::CoroutineUtils {

namespace {
engine::Routine Wait(float time, std::function<void()> done) {
    if (time > 0.0f) co_await engine::Seconds(time);
    if (done) done();
}
engine::Routine Steps(float time, std::function<void()> done, float increment, std::function<void(float)> step,
                      bool countUp) {
    // Without a positive step the loop below would never end.
    if (!(increment > 0.0f)) increment = time;
    float elapsed = 0.0f;
    float remaining = time;
    // Only whole steps are waited. A time of 1 with an increment of 0.4 takes three steps, 1.2 s,
    // and reports 0.4, 0.8, 1.2 counting up or 0.6, 0.2, -0.2 counting down.
    while (remaining > 0.0f) {
        co_await engine::Seconds(increment);
        elapsed += increment;
        remaining -= increment;
        if (step) step(countUp ? elapsed : remaining);
    }
    if (done) done();
}
}  // namespace

engine::RoutineHandle StartWaiting(engine::Component& owner, float time, std::function<void()> doneCallback) {
    return owner.StartRoutine(Wait(time, std::move(doneCallback)));
}

engine::RoutineHandle StartWaiting(engine::Component& owner, float time, std::function<void()> doneCallback,
                                   float increment, std::function<void(float)> incrementCallback, bool countUp) {
    return owner.StartRoutine(Steps(time, std::move(doneCallback), increment, std::move(incrementCallback), countUp));
}

}  // namespace tw::Utility::CoroutineUtils
