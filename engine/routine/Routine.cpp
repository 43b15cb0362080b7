#include "engine/routine/Routine.h"

#include <algorithm>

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
        if (s->scheduler) s->scheduler->NoteStopped();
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
    s->scheduler = this;
    s->seq = nextSeq_++;
    if (owner) {
        s->owner = owner;
        s->ownerLife = owner->liveness();
    }
    s->root = routine.release();
    s->root.promise().state = s.get();
    s->leaf = s->root;
    states_.push_back(s);
    Resume(s);  // runs to its first wait now
    File(s);
    return RoutineHandle(s);
}

void RoutineScheduler::StopAll(Component* owner) {
    for (auto& s : states_)
        if (s->owner == owner && s->ownerLife && s->ownerLife->alive) {
            s->stopped = true;
            sweepNeeded_ = true;
        }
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

void RoutineScheduler::Resume(const StatePtr& s) {
    if (s->done || s->stopped) return;
    s->wait = WaitKind::None;
    s->predicate = nullptr;
    s->running = true;
    s->leaf.resume();
    s->running = false;
    if (s->done) sweepNeeded_ = true;
}

// Puts a waiting routine where the phase that can wake it will look.
void RoutineScheduler::File(const StatePtr& s) {
    if (s->done || s->stopped) return;
    switch (s->wait) {
        case WaitKind::Seconds: seconds_.push({s->until, s->seq, s}); break;
        case WaitKind::RealSeconds: realSeconds_.push({s->until, s->seq, s}); break;
        case WaitKind::FixedStep: fixed_.push_back(s); break;
        case WaitKind::EndOfFrame: endOfFrame_.push_back(s); break;
        case WaitKind::None: break;  // a nested routine never left running: nothing wakes it
        default: polled_.push_back(s); break;
    }
}

void RoutineScheduler::TakeDue(TimedQueue& q, double now, std::vector<StatePtr>& out) {
    while (!q.empty() && now + 1e-5 >= q.top().at) {
        out.push_back(q.top().state);
        q.pop();
    }
}

// Stopped routines can sit in a timed queue until their wake-up time; rebuild the queue when
// they outnumber the live ones.
void RoutineScheduler::PruneTimed(TimedQueue& q) {
    if (q.size() < 64 || q.size() < 2 * states_.size()) return;
    std::vector<Timed> keep;
    while (!q.empty()) {
        if (!q.top().state->done && !q.top().state->stopped) keep.push_back(q.top());
        q.pop();
    }
    q = TimedQueue(std::greater<Timed>(), std::move(keep));
}

void RoutineScheduler::ResumePhase(Phase phase) {
    std::vector<StatePtr> visit;
    visit.swap(candidates_);
    visit.clear();
    if (phase == Phase::AfterUpdate) {
        const TimeState& t = engine_.time();
        visit.swap(polled_);
        TakeDue(seconds_, t.time, visit);
        TakeDue(realSeconds_, t.realtimeSinceStartup, visit);
        const auto bySeq = [](const StatePtr& a, const StatePtr& b) { return a->seq < b->seq; };
        if (!std::is_sorted(visit.begin(), visit.end(), bySeq)) std::sort(visit.begin(), visit.end(), bySeq);
    } else {
        visit.swap(phase == Phase::AfterFixed ? fixed_ : endOfFrame_);
    }
    for (auto& s : visit) {
        if (s->done || s->stopped) continue;
        if (s->ownerLife && !s->ownerLife->alive) {
            s->stopped = true;
            sweepNeeded_ = true;
            continue;
        }
        // Only the object's activity pauses a routine (a disabled owner keeps its routines).
        bool ready = false;
        if (!s->owner || s->owner->gameObject().activeInHierarchy()) {
            try {
                ready = Ready(*s, phase);
            } catch (const std::exception& ex) {
                Log::Error("Exception in a routine's wait condition: {}", ex.what());
                s->stopped = true;
                sweepNeeded_ = true;
            }
        }
        if (ready) Resume(s);
        File(s);
    }
    visit.clear();
    candidates_.swap(visit);
    PruneTimed(seconds_);
    PruneTimed(realSeconds_);
    Sweep();
}

void RoutineScheduler::Finish(RoutineState& s) {
    if (s.root) {
        s.root.destroy();
        s.root = nullptr;
    }
    s.done = true;
}

// Frees ended, stopped and orphaned routines in one pass. Owners go only through the
// engine's destruction, so without a destruction or a stop since the last pass there is
// nothing to free.
void RoutineScheduler::Sweep() {
    const uint64_t destroys = engine_.destroyCount();
    if (!sweepNeeded_ && destroys == seenDestroys_) return;
    sweepNeeded_ = false;
    seenDestroys_ = destroys;
    size_t keep = 0;
    for (size_t i = 0; i < states_.size(); ++i) {
        RoutineState& s = *states_[i];
        const bool ownerGone = s.ownerLife && !s.ownerLife->alive;
        if ((s.done || s.stopped || ownerGone) && !s.running) {
            Finish(s);
            s.stopped = true;
            continue;
        }
        if (keep != i) states_[keep] = std::move(states_[i]);
        ++keep;
    }
    states_.resize(keep);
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
