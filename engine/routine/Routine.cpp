#include "engine/routine/Routine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
void SetWait(Routine::Handle h, WaitKind kind) {
    RoutineState* s = h.promise().state;
    s->leaf = h;
    s->wait = kind;
    s->waitFrame = Engine::Current().time().frameCount;
}
}  // namespace

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    if (p.continuation) {
        p.state->leaf = p.continuation;
        return p.continuation;
    }
    if (p.state) {
        p.state->done = true;
        if (p.exception) {
            try {
                std::rethrow_exception(p.exception);
            } catch (const std::exception& ex) {
                Log::Error("Unhandled exception in routine: {}", ex.what());
            } catch (...) {
                Log::Error("Unhandled exception in routine");
            }
        }
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) {
    auto& cp = handle_.promise();
    cp.state = parent.promise().state;
    cp.continuation = parent;
    cp.state->leaf = handle_;
    cp.state->wait = WaitKind::None;
    return handle_;
}

void Routine::await_resume() {
    if (handle_ && handle_.promise().exception) std::rethrow_exception(handle_.promise().exception);
}

bool RoutineHandle::IsRunning() const {
    auto s = state_.lock();
    return s && !s->done && !s->stopped;
}

void RoutineHandle::Stop() {
    if (auto s = state_.lock()) {
        s->stopped = true;
        s->operation.reset();
    }
}

void RoutineHandle::await_suspend(Routine::Handle h) {
    SetWait(h, WaitKind::Other);
    h.promise().state->other = state_;
}

void NextFrame::await_suspend(Routine::Handle h) const { SetWait(h, WaitKind::NextFrame); }
void Seconds::await_suspend(Routine::Handle h) const {
    SetWait(h, WaitKind::Seconds);
    h.promise().state->until = Engine::Current().time().time + seconds;
}
void RealSeconds::await_suspend(Routine::Handle h) const {
    SetWait(h, WaitKind::RealSeconds);
    h.promise().state->until = Engine::Current().time().realtimeSinceStartup + seconds;
}
void Until::await_suspend(Routine::Handle h) {
    SetWait(h, WaitKind::Until);
    h.promise().state->predicate = std::move(condition);
}
void While::await_suspend(Routine::Handle h) {
    SetWait(h, WaitKind::While);
    h.promise().state->predicate = std::move(condition);
}
void EndOfFrame::await_suspend(Routine::Handle h) const { SetWait(h, WaitKind::EndOfFrame); }
void NextFixedStep::await_suspend(Routine::Handle h) const { SetWait(h, WaitKind::FixedStep); }
void Operation::await_suspend(Routine::Handle h) {
    SetWait(h, WaitKind::Operation);
    h.promise().state->operation = std::move(op);
}

RoutineScheduler::RoutineScheduler(Engine& engine) : engine_(engine) {
    hooks_[0] = engine.AddHook(Phase::AfterUpdate, [this] { ResumePhase(Phase::AfterUpdate); });
    hooks_[1] = engine.AddHook(Phase::AfterFixed, [this] { ResumePhase(Phase::AfterFixed); });
    hooks_[2] = engine.AddHook(Phase::EndOfFrame, [this] { ResumePhase(Phase::EndOfFrame); });
}

RoutineScheduler::~RoutineScheduler() {
    for (int h : hooks_) engine_.RemoveHook(h);
    for (auto& s : states_) Finish(*s);
    states_.clear();
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
    if (!routine.valid()) return {};
    if (owner && (!owner->alive() || owner->destroyPending())) return {};
    auto s = std::make_shared<RoutineState>();
    if (owner) {
        s->owner = owner;
        s->ownerLife = owner->liveness();
    }
    s->root = routine.release();
    s->root.promise().state = s.get();
    s->leaf = s->root;
    states_.push_back(s);
    Resume(s);  // runs to its first wait now
    return RoutineHandle(s);
}

void RoutineScheduler::StopAll(Component* owner) {
    for (auto& s : states_)
        if (s->owner == owner && s->ownerLife && s->ownerLife->alive) s->stopped = true;
}

bool RoutineScheduler::Ready(RoutineState& s, Phase phase) const {
    const TimeState& t = engine_.time();
    const bool laterFrame = t.frameCount > s.waitFrame;
    switch (s.wait) {
        case WaitKind::NextFrame: return phase == Phase::AfterUpdate && laterFrame;
        case WaitKind::Seconds: return phase == Phase::AfterUpdate && laterFrame && t.time + 1e-5 >= s.until;
        case WaitKind::RealSeconds:
            return phase == Phase::AfterUpdate && laterFrame && t.realtimeSinceStartup + 1e-5 >= s.until;
        case WaitKind::Until: return phase == Phase::AfterUpdate && laterFrame && s.predicate && s.predicate();
        case WaitKind::While: return phase == Phase::AfterUpdate && laterFrame && (!s.predicate || !s.predicate());
        case WaitKind::EndOfFrame: return phase == Phase::EndOfFrame;
        case WaitKind::FixedStep: return phase == Phase::AfterFixed;
        case WaitKind::Operation: return phase == Phase::AfterUpdate && (!s.operation || s.operation->isDone);
        case WaitKind::Other: {
            if (phase != Phase::AfterUpdate) return false;
            auto o = s.other.lock();
            return !o || o->done || o->stopped;
        }
        case WaitKind::None: return false;
    }
    return false;
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& s) {
    if (s->done || s->stopped) return;
    s->wait = WaitKind::None;
    s->predicate = nullptr;
    s->running = true;
    s->leaf.resume();
    s->running = false;
}

void RoutineScheduler::ResumePhase(Phase phase) {
    auto snapshot = states_;
    for (auto& s : snapshot) {
        if (s->done || s->stopped) continue;
        if (s->ownerLife && !s->ownerLife->alive) {
            s->stopped = true;
            continue;
        }
        // Paused while the owner's object is inactive or the owner is disabled? Only the
        // object's activity pauses a routine, as with the platform engine.
        if (s->owner && !s->owner->gameObject().activeInHierarchy()) continue;
        bool ready = false;
        try {
            ready = Ready(*s, phase);
        } catch (const std::exception& ex) {
            Log::Error("Exception in a routine's wait condition: {}", ex.what());
            s->stopped = true;
        }
        if (ready) Resume(s);
    }
    Sweep();
}

void RoutineScheduler::Finish(RoutineState& s) {
    if (s.root) {
        s.root.destroy();
        s.root = nullptr;
    }
    s.done = true;
}

void RoutineScheduler::Sweep() {
    for (auto it = states_.begin(); it != states_.end();) {
        RoutineState& s = **it;
        const bool ownerGone = s.ownerLife && !s.ownerLife->alive;
        if ((s.done || s.stopped || ownerGone) && !s.running) {
            Finish(s);
            it = states_.erase(it);
        } else {
            ++it;
        }
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return RoutineScheduler::Get().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle& handle) { handle.Stop(); }

void Component::StopAllRoutines() {
    if (auto* sched = Engine::Current().FindService<RoutineScheduler>()) sched->StopAll(this);
}

RoutineHandle StartRoutine(Routine routine) { return RoutineScheduler::Get().Start(std::move(routine), nullptr); }

}  // namespace engine
