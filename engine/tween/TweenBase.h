// What every tween handle (Tween, Sequence) can be asked and told. A handle is a cheap
// shared reference; an empty or killed one ignores every call and reads as inactive.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace engine::tween {

class TweenCore;

class TweenBase {
public:
    // True while it can still run: not killed and its target and owner live.
    bool IsActive() const;
    bool IsPlaying() const;  // active, not paused, not complete
    bool IsComplete() const;
    // Time played (without the delay), with or without the loops before this one.
    float Elapsed(bool includeLoops = true) const;
    // Time of all loops (infinity when endless) or of one loop.
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;

    // Kills it (OnKill fires once); complete=true first jumps to the end.
    void Kill(bool complete = false);
    // Jumps to the end; a sequence's own callbacks fire only withCallbacks. An endless
    // tween completes at the end of its current loop. Ignored inside a sequence.
    void Complete(bool withCallbacks = false);
    // Back to the start values and playing again (the delay too, unless told not to).
    void Restart(bool includeDelay = true);
    // Back to the start values, paused.
    void Rewind(bool includeDelay = true);

    bool valid() const { return core_ != nullptr; }
    const std::shared_ptr<TweenCore>& core() const { return core_; }
    bool operator==(const TweenBase& o) const { return core_ == o.core_; }

protected:
    TweenBase() = default;
    explicit TweenBase(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

    void DoSetEase(Ease ease, float param, float period);
    void DoSetDelay(float seconds);
    void DoSetLoops(int loops, LoopType type);
    void DoSetId(std::string id);
    void DoSetId(int id);
    void DoSetTarget(const Object* target, bool mustLive);
    void DoSetLink(const Object& owner);
    void DoSetUpdate(bool unscaled);
    void DoSetAutoKill(bool autoKill);
    enum class Callback { Start, Play, Update, StepComplete, Complete, Kill };
    void DoSetCallback(Callback which, std::function<void()> fn);
    void DoPause();
    void DoPlay();

    std::shared_ptr<TweenCore> core_;
};

}  // namespace engine::tween
