/*
 * Runs one tween or sequence. Tick spends the delay and moves time on through Goto, which goes
 * forward over loop ends or back to an earlier time. ApplyLoop turns a loop and a position in it
 * into a call to the plugin or, for a sequence, into a timeline position from which ApplyTimeline
 * drives the nested cores through their own Goto. Callbacks may kill, rewind or jump the tween
 * that runs them, so Goto, Rewind and Kill advance epoch, and the Interrupted checks stop a run
 * that has been overtaken.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace engine::tween {

namespace {
// Times closer than this count as equal, so float frame steps land on boundaries.
constexpr double kEps = 1e-5;
// Endless tweens shorter than a frame do at most this many loops per update.
constexpr int64_t kMaxLoopsPerStep = 1000;

// Exceptions end here, so a throwing callback is logged and the update goes on with its state
// intact.
void Call(const std::function<void()>& fn, const char* what) {
    try {
        fn();
    } catch (const std::exception& ex) {
        Log::Error("Exception in tween {}: {}", what, ex.what());
    } catch (...) {
        Log::Error("Exception in tween {}", what);
    }
}
}  // namespace

TweenCore::TweenCore(bool sequence) : isSequence(sequence) {}
TweenCore::~TweenCore() = default;

bool TweenCore::Alive() const {
    for (const auto& l : lifelines)
        if (!l->alive) return false;
    // A nested tween also lives only as long as what its sequences are tied to.
    return !parent || parent->Alive();
}

double TweenCore::FullDuration() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return duration * loops;
}

// With duration 0.5, x = 1.499995 counts as 3 loops, because kEps lifts it over the boundary. The
// result stays within 0..loops; zero-length tweens return 0 and are counted elsewhere.
int64_t TweenCore::CompletedAt(double x) const {
    if (duration <= 0.0) return 0;
    int64_t k = static_cast<int64_t>(std::floor((x + kEps) / duration));
    if (k < 0) k = 0;
    if (loops >= 0 && k > loops) k = loops;
    return k;
}

int TweenCore::CompletedLoops() const {
    // Zero-length loops take no time, so total can't count them: an endless tween uses zeroLoops,
    // a finite one has done its loops once complete.
    if (duration <= 0.0) return complete ? loops : static_cast<int>(std::min<int64_t>(zeroLoops, INT_MAX));
    return static_cast<int>(std::min<int64_t>(CompletedAt(total), INT_MAX));
}

void TweenCore::LoopPos(double x, int64_t& loop, double& pos) const {
    if (duration <= 0.0) {
        loop = loops > 0 ? loops - 1 : 0;
        pos = 0.0;
        return;
    }
    // With duration 2 and 3 loops, x = 4 first gives loop 2 at 0, then becomes loop 1 at 2. x = 7
    // lies past the end and becomes loop 2 at 2. x = 0 stays loop 0 at 0.
    loop = static_cast<int64_t>(std::floor((x + kEps) / duration));
    if (loop < 0) loop = 0;
    pos = std::max(0.0, x - static_cast<double>(loop) * duration);
    // A loop boundary shows the end of the loop before it.
    if (pos <= kEps && loop > 0) {
        --loop;
        pos = duration;
    }
    if (loops >= 0 && loop >= loops) {
        loop = loops - 1;
        pos = duration;
    }
    pos = std::min(pos, duration);
}

double TweenCore::ElapsedInLoop() const {
    int64_t loop;
    double pos;
    LoopPos(total, loop, pos);
    return pos;
}

void TweenCore::Fire(std::function<void()>& slot, const char* what) {
    if (!slot) return;
    // Moved out while it runs, so the callback may replace itself safely.
    std::function<void()> fn = std::move(slot);
    // A moved-from std::function may still hold something, so the slot is cleared to make the test
    // after the call reliable. A callback set during the call is kept; otherwise the old one goes
    // back.
    slot = nullptr;
    Call(fn, what);
    if (!slot) slot = std::move(fn);
}

// Each of the three steps has its own flag, since From may have done the first already. Rewind
// resets none of them, so start values are read once and OnStart fires once however often the
// tween restarts.
void TweenCore::EnsureStartup() {
    if (!startupDone) {
        startupDone = true;
        if (plugin) plugin->Startup(relative);
        // Stable, so items with the same start run in the order they were added.
        if (isSequence)
            std::stable_sort(items.begin(), items.end(),
                             [](const Item& a, const Item& b) { return a.start < b.start; });
    }
    if (speedBased && !speedResolved) {
        speedResolved = true;
        const double speed = duration;
        const double distance = plugin ? plugin->Distance() : 0.0;
        if (speed > 0.0) {
            // Needs the plugin's start value, hence after Startup: a distance of 10 at speed 5
            // gives 2 seconds.
            duration = distance / speed;
        } else {
            Log::Warning("Speed-based tween with speed {}: it ends at once", speed);
            duration = 0.0;
        }
    }
    if (!started) {
        started = true;
        Fire(onStart, "OnStart");
    }
}

void TweenCore::Tick(double dt) {
    if (!active) return;
    if (!Alive()) {
        Kill();
        return;
    }
    if (!playing || complete) return;
    if (!delayDone) {
        elapsedDelay += dt;
        if (elapsedDelay + kEps < delay) return;
        // Time past the delay isn't lost: a delay of 0.5 reached at 0.53 plays the first 0.03 now.
        dt = std::max(0.0, elapsedDelay - delay);
        elapsedDelay = delay;
        delayDone = true;
    }
    const uint32_t e = epoch;
    EnsureStartup();
    if (Interrupted(e)) return;
    if (playPending) {
        playPending = false;
        Fire(onPlay, "OnPlay");
        // OnPlay may have paused the tween, which doesn't advance epoch, so playing is tested as
        // well.
        if (Interrupted(e) || !playing) return;
    }
    Goto(total + dt, true);
    if (active && complete && autoKill) Kill();
}

// cb decides just whether a sequence's item callbacks run; OnUpdate, OnStepComplete and OnComplete
// fire either way.
void TweenCore::Goto(double to, bool cb) {
    if (!active) return;
    if (!Alive()) {
        Kill();
        return;
    }
    // A jump made from inside one of this tween's callbacks ends the outer one.
    const uint32_t e = ++epoch;
    EnsureStartup();
    if (Interrupted(e)) return;
    if (std::isnan(to) || to < 0.0) to = 0.0;
    // An equal time goes forward, so a first jump to 0 still applies the start value and a
    // zero-length tween can complete.
    if (to >= total)
        GotoForward(to, cb, e);
    else
        GotoBackward(to, cb, e);
}

bool TweenCore::GotoForward(double to, bool cb, uint32_t e) {
    if (complete) return true;
    // Without a length there is no position to work out. An endless tween does one loop per call;
    // a finite one goes straight to the end of its last loop, reports one step and completes.
    if (duration <= 0.0) {
        const int64_t loop = loops < 0 ? zeroLoops : loops - 1;
        if (!ApplyLoop(loop, 1.0, cb, true, e)) return false;
        if (loops < 0) ++zeroLoops;
        Fire(onUpdate, "OnUpdate");
        if (Interrupted(e)) return false;
        Fire(onStepComplete, "OnStepComplete");
        if (Interrupted(e)) return false;
        if (loops >= 0) {
            complete = true;
            Fire(onComplete, "OnComplete");
        }
        return !Interrupted(e);
    }
    const double full = FullDuration();
    if (to > full) to = full;
    // Snaps to the exact end, so the last frame doesn't leave a remainder too small to matter.
    if (full - to <= kEps) to = full;
    int64_t k0 = CompletedAt(total);
    const int64_t k1 = CompletedAt(to);
    // Crossing 5000 loops in one step runs the last 1000; the earlier ones pass without values or
    // callbacks.
    if (k1 - k0 > kMaxLoopsPerStep) k0 = k1 - kMaxLoopsPerStep;
    // With duration 1, going from 0.9 to 2.0 passes loop 1 in the for loop and ends on boundary 2.
    // That last boundary is handled below, so OnUpdate comes before its OnStepComplete and
    // OnComplete. Going to 2.3 passes both in the for loop and then applies loop 2 at 0.3.
    const bool endsOnBoundary = k1 > k0 && static_cast<double>(k1) * duration + kEps >= to;
    const int64_t lastPassed = endsOnBoundary ? k1 - 1 : k1;
    // Loops passed on the way: each ends on its end value and reports its completion.
    for (int64_t k = k0 + 1; k <= lastPassed; ++k) {
        if (!ApplyLoop(k - 1, 1.0, cb, true, e)) return false;
        // Set before the callback, so that it reads the time of the boundary just reached, and
        // stays there if it interrupts the run.
        total = static_cast<double>(k) * duration;
        Fire(onStepComplete, "OnStepComplete");
        if (Interrupted(e)) return false;
    }
    if (endsOnBoundary) {
        if (!ApplyLoop(k1 - 1, 1.0, cb, true, e)) return false;
    } else {
        int64_t loop;
        double pos;
        LoopPos(to, loop, pos);
        if (!ApplyLoop(loop, pos / duration, cb, true, e)) return false;
    }
    total = to;
    Fire(onUpdate, "OnUpdate");
    if (Interrupted(e)) return false;
    if (endsOnBoundary) {
        Fire(onStepComplete, "OnStepComplete");
        if (Interrupted(e)) return false;
        if (loops >= 0 && k1 >= loops) {
            complete = true;
            Fire(onComplete, "OnComplete");
            if (Interrupted(e)) return false;
        }
    }
    return true;
}

// Goes straight to the target time: loop ends crossed on the way back report nothing. Clearing
// complete lets the tween play forward again.
void TweenCore::GotoBackward(double to, bool cb, uint32_t e) {
    complete = false;
    int64_t loop = 0;
    double pos = 0.0;
    if (duration > 0.0) LoopPos(to, loop, pos);
    const double t = duration > 0.0 ? pos / duration : 0.0;
    if (!ApplyLoop(loop, t, cb, false, e)) return;
    total = to;
    zeroLoops = 0;
    Fire(onUpdate, "OnUpdate");
}

bool TweenCore::ApplyLoop(int64_t loop, double tNorm, bool cb, bool forward, uint32_t e) {
    if (!Alive()) {
        Kill();
        return false;
    }
    // Odd loops of a yoyo run backwards: loop 1 at 0.25 shows 0.75.
    const bool mirrored = loopType == LoopType::Yoyo && (loop % 2) == 1;
    const double t = mirrored ? 1.0 - tNorm : tNorm;
    if (isSequence) {
        if (forward && loop != appliedLoop && loopType != LoopType::Yoyo) {
            // A new loop of a restarting sequence: everything back to its start first.
            appliedLoop = loop;
            if (timelinePos > 0.0 && !ApplyTimeline(0.0, false, e)) return false;
            // Before the start rather than at it, so that callbacks placed at time 0 count as
            // crossed again in the new loop. A yoyo sequence skips this because it plays its way
            // back.
            timelinePos = -1.0;
        }
        appliedLoop = loop;
        // Clamped because a timeline can't go past its ends, so an overshooting ease is cut off
        // there. Linear skips the detour through float.
        const double p =
            ease == Ease::Linear ? t : std::clamp(static_cast<double>(Eval(static_cast<float>(t))), 0.0, 1.0);
        return ApplyTimeline(p * duration, cb, e);
    }
    appliedLoop = loop;
    if (plugin) {
        const int increments =
            loopType == LoopType::Incremental ? static_cast<int>(std::min<int64_t>(loop, INT_MAX)) : 0;
        plugin->Apply(*this, static_cast<float>(t), increments);
    }
    return !Interrupted(e);
}

// Moves the items from timelinePos to p. Forward goes in start order and backward in reverse, so
// when two tweens change the same property, the earlier one writes last and its start value is
// what remains.
bool TweenCore::ApplyTimeline(double p, bool cb, uint32_t e) {
    const double from = timelinePos;
    if (p >= from) {
        for (size_t i = 0; i < items.size(); ++i) {
            Item& it = items[i];
            if (it.dead) continue;
            if (it.tween) {
                if (p + kEps < it.start) continue;
                TweenCore& n = *it.tween;
                double local = std::clamp(p - it.start, 0.0, it.length);
                // Makes the end exact, so the nested tween completes and the equality test below
                // can skip it on later updates.
                if (it.length - local <= kEps) local = it.length;
                // The started test lets a tween be applied the first time, when both its local
                // time and its total are 0.
                if (n.started && local == n.total) continue;
                if (!n.active || !n.Alive()) {
                    n.Kill();
                    it.dead = true;
                    continue;
                }
                n.Goto(local, cb);
                if (!n.active) it.dead = true;
            } else if (cb && it.callback && from + kEps < it.start && p + kEps >= it.start) {
                Call(it.callback, "callback");
            }
            // Whatever just ran may have killed or moved this sequence or destroyed its owner, so
            // this is checked after each item and not once at the end.
            if (Interrupted(e)) return false;
            if (!Alive()) {
                Kill();
                return false;
            }
        }
    } else {
        for (size_t i = items.size(); i-- > 0;) {
            Item& it = items[i];
            if (it.dead) continue;
            if (it.tween) {
                TweenCore& n = *it.tween;
                // A tween that hasn't started has no start value to go back to and has changed
                // nothing.
                if (!n.started) continue;
                double local = std::clamp(p - it.start, 0.0, it.length);
                if (local <= kEps) local = 0.0;
                if (local == n.total) continue;
                if (!n.active || !n.Alive()) {
                    n.Kill();
                    it.dead = true;
                    continue;
                }
                n.Goto(local, cb);
                if (!n.active) it.dead = true;
            } else if (cb && it.callback && from + kEps >= it.start && p + kEps < it.start) {
                Call(it.callback, "callback");
            }
            if (Interrupted(e)) return false;
            if (!Alive()) {
                Kill();
                return false;
            }
        }
    }
    timelinePos = (p <= 0.0 && p < from) ? -1.0 : p;
    return true;
}

void TweenCore::Kill() {
    if (!active) return;
    // Cleared first, so a Kill from a nested tween's or this tween's OnKill returns at once.
    active = false;
    playing = false;
    ++epoch;
    for (auto& it : items)
        if (it.tween) it.tween->Kill();
    if (onKill) {
        // Unlike in Fire, the callback isn't put back, as it has no second use.
        std::function<void()> fn = std::move(onKill);
        onKill = nullptr;
        Call(fn, "OnKill");
    }
}

// Drops the callbacks without calling them, which also frees handles they captured that could keep
// this core alive in a cycle.
void TweenCore::Release() {
    onStart = onPlay = onUpdate = onStepComplete = onComplete = onKill = nullptr;
    plugin.reset();
    auto nested = std::move(items);
    items.clear();
    for (auto& it : nested)
        if (it.tween) {
            it.tween->active = false;  // the timeline that drove it is gone
            it.tween->Release();
        }
}

void TweenCore::Complete(bool withCallbacks) {
    if (!active || parent || complete) return;
    if (!Alive()) {
        Kill();
        return;
    }
    auto self = shared_from_this();  // a callback may drop the last handle
    delayDone = true;
    elapsedDelay = delay;
    const uint32_t e = epoch;
    EnsureStartup();
    if (Interrupted(e)) return;
    // An endless tween completes at the end of the loop it is in.
    if (loops < 0) loops = static_cast<int>(std::min<int64_t>(CompletedAt(total) + 1, INT_MAX));
    // Finite by now, as an endless count was just replaced: with duration 2 and total 3, one loop
    // is done, loops becomes 2 and the jump goes to 4.
    Goto(FullDuration(), withCallbacks);
    if (active && complete && autoKill) Kill();
}

void TweenCore::Restart(bool includeDelay) {
    Rewind(includeDelay);
    // Rewind may have killed the tween because its target is gone; it must not be set playing
    // again.
    if (!active) return;
    playing = true;
    playPending = true;
}

void TweenCore::Rewind(bool includeDelay) {
    if (!active || parent) return;
    if (!Alive()) {
        Kill();
        return;
    }
    auto self = shared_from_this();
    // Advanced even though nothing is applied yet, so a Goto whose callback called this stops
    // instead of writing its own time over the reset.
    const uint32_t e = ++epoch;
    // Before startup no start values have been read and nothing has been changed, so there is
    // nothing to put back.
    if (startupDone) {
        if (isSequence) {
            if (timelinePos > 0.0 && !ApplyTimeline(0.0, false, e)) return;
            timelinePos = -1.0;
        } else if (plugin) {
            plugin->Apply(*this, 0.0f, 0);
        }
    }
    complete = false;
    total = 0.0;
    zeroLoops = 0;
    appliedLoop = 0;
    if (includeDelay) {
        elapsedDelay = 0.0;
        delayDone = delay <= 0.0;
    } else {
        delayDone = true;
    }
    playing = false;
}

}  // namespace engine::tween
