// The state behind every tween and sequence handle: timing, loops, easing, ids, lifetime
// and callbacks. The manager ticks top-level cores; a sequence drives the cores nested in
// it through Goto. Handles share it, so it outlives a kill while a handle holds it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenPlugin.h"
#include "engine/tween/TweenTypes.h"

namespace engine::tween {

class TweenCore : public std::enable_shared_from_this<TweenCore> {
public:
    struct Item {  // one entry of a sequence's timeline
        double start = 0.0;
        double length = 0.0;  // the nested tween's full time; 0 for callbacks
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
        bool dead = false;  // its target went away
    };

    explicit TweenCore(bool sequence);
    ~TweenCore();
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Configuration.
    const bool isSequence;
    std::unique_ptr<TweenPlugin> plugin;  // none: a pure timer
    double duration = 0.0;                // one loop (a speed when speedBased, until startup)
    double delay = 0.0;
    int loops = 1;  // -1 = endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Linear;
    float easeParam = -1.0f;  // overshoot or amplitude; negative = the curve's own
    float easePeriod = 0.0f;
    bool relative = false;
    bool speedBased = false;
    bool unscaled = false;
    bool autoKill = true;
    bool hasStringId = false, hasIntId = false;
    std::string stringId;
    int intId = 0;
    const void* target = nullptr;                      // for Kill(target) and friends
    std::vector<std::shared_ptr<Liveness>> lifelines;  // it dies when any of these does
    std::function<void()> onStart, onPlay, onUpdate, onStepComplete, onComplete, onKill;

    // Sequence timeline.
    std::vector<Item> items;
    double lastInsert = 0.0;
    TweenCore* parent = nullptr;  // set once nested: the parent drives it

    // Run state.
    bool active = true;  // false once killed
    bool playing = true;
    bool started = false;  // OnStart fired
    bool startupDone = false;
    bool speedResolved = false;
    bool complete = false;
    bool delayDone = false;
    bool playPending = true;  // OnPlay due at the next advancing update
    double elapsedDelay = 0.0;
    double total = 0.0;  // time played, loops included, delay excluded
    int64_t appliedLoop = 0;
    double timelinePos = -1.0;  // sequences: eased timeline position; -1 = before the start
    int64_t zeroLoops = 0;      // loops done by an endless zero-length tween
    uint32_t epoch = 0;         // bumped by jumps (restart, rewind, complete, kill)

    bool Alive() const;
    float Eval(float t) const { return EaseValue(ease, t, easeParam, easePeriod); }
    double FullDuration() const;
    int CompletedLoops() const;
    double ElapsedInLoop() const;

    // One frame of a top-level core: delay, startup, advance, auto-kill.
    void Tick(double dt);
    // Moves to a time (loops included); sequenceCallbacks fires the timeline's callbacks.
    void Goto(double to, bool sequenceCallbacks);
    void Kill();
    void Complete(bool withCallbacks);
    void Restart(bool includeDelay);
    void Rewind(bool includeDelay);
    void EnsureStartup();
    // Drops callbacks, the plugin and nested tweens of a dead core (they may hold handles
    // back to it); only when none of its callbacks can be running.
    void Release();

private:
    void Fire(std::function<void()>& slot, const char* what);
    bool GotoForward(double to, bool cb, uint32_t e);
    void GotoBackward(double to, bool cb, uint32_t e);
    bool ApplyLoop(int64_t loop, double pos, bool cb, bool forward, uint32_t e);
    bool ApplyTimeline(double p, bool cb, uint32_t e);
    int64_t CompletedAt(double x) const;
    void LoopPos(double x, int64_t& loop, double& pos) const;
    bool Interrupted(uint32_t e) const { return !active || epoch != e; }
};

}  // namespace engine::tween
