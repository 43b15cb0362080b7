/*
 * Passes calls on a handle to the shared TweenCore, which does the playing. The setters check and
 * clean their values, then store them in the core, where the next update or callback reads them.
 * Several calls are refused for a tween with a parent, because its sequence drives its time and
 * fixed its length when it was added.
 */
#include "engine/tween/TweenBase.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/TweenCore.h"

namespace engine::tween {

namespace {
double Seconds(float s) {
    return std::isfinite(s) && s > 0.0f ? static_cast<double>(s) : 0.0;
}
// One shared entry whose alive flag is false; a tween holding it fails Alive and is killed at its
// next tick.
const std::shared_ptr<Liveness>& DeadLiveness() {
    static const std::shared_ptr<Liveness> dead = std::make_shared<Liveness>(Liveness{false});
    return dead;
}
}  // namespace

bool TweenBase::IsActive() const {
    return core_ && core_->active && core_->Alive();
}
// Also true while the delay is still running, since the delay clears neither flag.
bool TweenBase::IsPlaying() const {
    return IsActive() && core_->playing && !core_->complete;
}
bool TweenBase::IsComplete() const {
    return core_ && core_->complete;
}

float TweenBase::Elapsed(bool includeLoops) const {
    if (!core_) return 0.0f;
    return static_cast<float>(includeLoops ? core_->total : core_->ElapsedInLoop());
}

float TweenBase::Duration(bool includeLoops) const {
    if (!core_) return 0.0f;
    return static_cast<float>(includeLoops ? core_->FullDuration() : core_->duration);
}

int TweenBase::CompletedLoops() const {
    return core_ ? core_->CompletedLoops() : 0;
}

void TweenBase::Kill(bool complete) {
    auto c = core_;  // this handle may be reset by a callback
    if (!c || !c->active) return;
    if (c->parent) {
        Log::Warning("A tween inside a sequence is killed with its sequence");
        return;
    }
    // Complete may already have killed an auto-kill tween; the Kill below then returns at once, so
    // OnKill isn't fired twice.
    if (complete) c->Complete(false);
    c->Kill();
}

void TweenBase::Complete(bool withCallbacks) {
    if (auto c = core_) c->Complete(withCallbacks);
}

void TweenBase::Restart(bool includeDelay) {
    if (auto c = core_) c->Restart(includeDelay);
}

void TweenBase::Rewind(bool includeDelay) {
    if (auto c = core_) c->Rewind(includeDelay);
}

void TweenBase::DoSetEase(Ease ease, float param, float period) {
    if (!core_) return;
    core_->ease = ease;
    // Values that aren't finite are replaced before they reach the curve; a period of 0 asks for
    // the curve's standard one.
    core_->easeParam = std::isfinite(param) ? param : -1.0f;
    core_->easePeriod = std::isfinite(period) && period > 0.0f ? period : 0.0f;
}

// Allowed during the delay itself, since started is set after it ends; the wait then begins again
// from zero.
void TweenBase::DoSetDelay(float seconds) {
    if (!core_ || core_->started) return;
    core_->delay = Seconds(seconds);
    core_->delayDone = core_->delay <= 0.0;
    core_->elapsedDelay = 0.0;
}

void TweenBase::DoSetLoops(int loops, LoopType type) {
    if (!core_ || core_->parent) return;
    // Zero loops plays once and any negative count is stored as -1, so -5 means endless too.
    core_->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    core_->loopType = type;
}

void TweenBase::DoSetId(std::string id) {
    if (!core_) return;
    core_->stringId = std::move(id);
    core_->hasStringId = true;
}

void TweenBase::DoSetId(int id) {
    if (!core_) return;
    core_->intId = id;
    core_->hasIntId = true;
}

void TweenBase::DoSetTarget(const Object* target, bool mustLive) {
    if (!core_) return;
    core_->target = target;
    // Lifelines are added, not replaced: the tween lives while each object it was tied to lives. A
    // null target that must live gets the dead entry, so the tween ends instead of running without
    // its object.
    if (target)
        core_->lifelines.push_back(target->liveness());
    else if (mustLive)
        core_->lifelines.push_back(DeadLiveness());
}

void TweenBase::DoSetLink(const Object& owner) {
    if (core_) core_->lifelines.push_back(owner.liveness());
}

void TweenBase::DoSetUpdate(bool unscaled) {
    if (core_) core_->unscaled = unscaled;
}

void TweenBase::DoSetAutoKill(bool autoKill) {
    if (core_ && !core_->parent) core_->autoKill = autoKill;
}

void TweenBase::DoSetCallback(Callback which, std::function<void()> fn) {
    if (!core_) return;
    switch (which) {
        case Callback::Start:
            core_->onStart = std::move(fn);
            break;
        case Callback::Play:
            core_->onPlay = std::move(fn);
            break;
        case Callback::Update:
            core_->onUpdate = std::move(fn);
            break;
        case Callback::StepComplete:
            core_->onStepComplete = std::move(fn);
            break;
        case Callback::Complete:
            core_->onComplete = std::move(fn);
            break;
        case Callback::Kill:
            core_->onKill = std::move(fn);
            break;
    }
}

void TweenBase::DoPause() {
    // A nested tween is moved by its sequence through Goto, which doesn't look at playing, so
    // pausing one is refused.
    if (core_ && !core_->parent) core_->playing = false;
}

void TweenBase::DoPlay() {
    if (!core_ || core_->parent || !core_->active || core_->playing) return;
    core_->playing = true;
    // OnPlay isn't fired here but at the next tick that gets past the delay.
    core_->playPending = true;
}

}  // namespace engine::tween
