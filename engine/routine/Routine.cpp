/*
 * Runs coroutines in steps and recycles their memory through per-thread free lists. Start resumes
 * a new routine at once; its next wait is recorded in the shared RoutineState, and File puts the
 * state in the list or queue for that kind of wait. The phase hooks call ResumePhase, which takes
 * out the candidates, asks Ready, resumes those whose wait is over and files the others again. The
 * state owns the root frame. Stopping a routine only sets flags; its frame is destroyed later,
 * when it is not running.
 */
#include "engine/routine/Routine.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace routine_memory {
namespace {
constexpr size_t kGrain = 32;
constexpr size_t kClasses = 24;  // up to 768 bytes; larger blocks use the heap directly
struct FreeBlock {
    FreeBlock* next;
};
struct FreeLists {
    FreeBlock* heads[kClasses] = {};
    ~FreeLists() {
        for (FreeBlock*& head : heads)
            while (head) {
                FreeBlock* b = head;
                head = b->next;
                ::operator delete(b);
            }
    }
};
thread_local FreeLists t_free;
#if defined(__SANITIZE_ADDRESS__)
// Under the address sanitizer every block goes back to the heap, so a use after the end of a
// routine is still caught.
size_t ClassOf(size_t) { return 0; }
#else
// Rounds up to whole grains: 33 bytes fall in class 2 and get 64. Class 23, 736 bytes, is the
// largest that Allocate pools. Release must be given the size that was passed to Allocate, or the
// block lands in the wrong list.
size_t ClassOf(size_t bytes) { return (bytes + kGrain - 1) / kGrain; }
#endif
}  // namespace

void* Allocate(size_t bytes) {
    const size_t c = ClassOf(bytes);
    if (c == 0 || c >= kClasses) return ::operator new(bytes);
    if (FreeBlock* b = t_free.heads[c]) {
        t_free.heads[c] = b->next;
        return b;
    }
    return ::operator new(c * kGrain);
}

void Release(void* p, size_t bytes) noexcept {
    if (!p) return;
    const size_t c = ClassOf(bytes);
    if (c == 0 || c >= kClasses) {
        ::operator delete(p);
        return;
    }
    auto* b = static_cast<FreeBlock*>(p);
    b->next = t_free.heads[c];
    t_free.heads[c] = b;
}
}  // namespace routine_memory

namespace {
// The promise must already have its state, which Start and Routine::await_suspend set before the
// coroutine first runs. The frame number lets Ready hold back frame, time and condition waits
// until a later frame.
void SetWait(Routine::Handle h, WaitKind kind) {
    RoutineState* s = h.promise().state;
    s->leaf = h;
    s->wait = kind;
    s->waitFrame = Engine::Current().time().frameCount;
}
}  // namespace

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    // A nested routine hands control straight to its parent, where await_resume rethrows any
    // exception; a root has no parent to pass it to, so it is logged below.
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
    // Control returns to Resume; the frame stays suspended at its end until Finish destroys it.
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) {
    auto& cp = handle_.promise();
    cp.state = parent.promise().state;
    cp.continuation = parent;
    // leaf is the innermost coroutine, the one Resume has to continue. Returning the child's
    // handle starts it now, without a trip through the scheduler.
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
        // A routine may stop itself from its own body, so the frame is not destroyed here; Sweep
        // does that at the end of a phase.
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
    auto s = std::allocate_shared<RoutineState>(routine_memory::PoolAllocator<RoutineState>());
    s->scheduler = this;
    s->seq = nextSeq_++;
    if (owner) {
        s->owner = owner;
        s->ownerLife = owner->liveness();
    }
    s->root = routine.release();
    // The promise needs its state before the first resume, since the awaiters write their wait
    // into it.
    s->root.promise().state = s.get();
    s->leaf = s->root;
    s->slot = states_.size();
    states_.push_back(s);
    RoutineHandle handle(s);
    Resume(s);  // runs to its first wait now
    Settle(std::move(s));
    return handle;
}

void RoutineScheduler::StopAll(Component* owner) {
    // Comparing addresses is not enough: a destroyed owner's address can be reused, so its
    // liveness is checked as well.
    for (auto& s : states_)
        if (s->owner == owner && s->ownerLife && s->ownerLife->alive) {
            s->stopped = true;
            sweepNeeded_ = true;
        }
}

bool RoutineScheduler::Ready(RoutineState& s, Phase phase) const {
    const TimeState& t = engine_.time();
    // Keeps a wait begun during this frame's updates from ending in the same frame: Seconds(0)
    // resumes in the next one. Conditions are tested after it, so they are not called in the
    // starting frame either.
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
            // An expired pointer means the awaited routine has been freed, so the wait is over.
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
    // While this is set, Settle and Sweep leave the frame alone, because it is live on the call
    // stack.
    s->running = true;
    s->leaf.resume();
    s->running = false;
}

// After a resume: an ended routine is freed now, a waiting one is filed.
void RoutineScheduler::Settle(StatePtr s) {
    if (!s->done) {
        File(std::move(s));
    } else if (!s->stopped && !s->running) {
        Drop(*s);
    } else {
        sweepNeeded_ = true;
    }
}

// Puts a waiting routine where the phase that can wake it will look.
void RoutineScheduler::File(StatePtr s) {
    if (s->done || s->stopped) return;
    switch (s->wait) {
        case WaitKind::Seconds: {
            const double at = s->until;
            const uint64_t seq = s->seq;
            seconds_.push({at, seq, std::move(s)});
            break;
        }
        case WaitKind::RealSeconds: {
            const double at = s->until;
            const uint64_t seq = s->seq;
            realSeconds_.push({at, seq, std::move(s)});
            break;
        }
        case WaitKind::FixedStep: fixed_.push_back(std::move(s)); break;
        case WaitKind::EndOfFrame: endOfFrame_.push_back(std::move(s)); break;
        case WaitKind::None: break;  // a nested routine never left running: nothing wakes it
        default: polled_.push_back(std::move(s)); break;
    }
}

// A routine that ran to its end is freed at once, while it is still in the cache; the list
// of live routines has no order, so its last entry takes the freed slot.
void RoutineScheduler::Drop(RoutineState& s) {
    Finish(s);
    // The caller's shared pointer keeps s valid after its entry is removed. With four routines,
    // dropping slot 1 moves the entry from slot 3 there, sets its slot to 1 and shrinks the list
    // to three.
    const size_t slot = s.slot;
    if (slot >= states_.size() || states_[slot].get() != &s) return;
    if (slot + 1 != states_.size()) {
        states_[slot] = std::move(states_.back());
        states_[slot]->slot = slot;
    }
    states_.pop_back();
}

void RoutineScheduler::TakeDue(TimedQueue& q, double now, std::vector<StatePtr>& out) {
    // The tolerance matches the one in Ready: a wait until 2.0 is already due at 1.999995.
    while (!q.empty() && now + 1e-5 >= q.top().at) {
        out.push_back(q.top().state);
        q.pop();
    }
}

// Stopped routines can sit in a timed queue until their wake-up time; rebuild the queue when
// they outnumber the live ones.
void RoutineScheduler::PruneTimed(TimedQueue& q) {
    // With 90 live routines a queue of 200 entries is rebuilt, since 200 is at least 2 * 90; with
    // 150 it is left alone. An entry holds its state's memory until it is removed.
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
    // Swapping reuses the scratch vector's storage. The waiting lists are swapped out too, so a
    // routine that waits again during this pass lands in the emptied list and is not visited
    // twice.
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
    for (auto& entry : visit) {
        StatePtr s = std::move(entry);  // this pass's only reference besides the live list
        if (s->done || s->stopped) continue;
        // Tested before s->owner is used below, because that pointer dangles once the owner is
        // destroyed.
        if (s->ownerLife && !s->ownerLife->alive) {
            s->stopped = true;
            sweepNeeded_ = true;
            continue;
        }
        // Only the object's activity pauses a routine (a disabled owner keeps its routines).
        bool ready = false;
        if (!s->owner || s->owner->gameObject().activeInHierarchy()) {
            // A condition is the routine's own code; if it throws, that routine is stopped and the
            // pass goes on.
            try {
                ready = Ready(*s, phase);
            } catch (const std::exception& ex) {
                Log::Error("Exception in a routine's wait condition: {}", ex.what());
                s->stopped = true;
                sweepNeeded_ = true;
            }
        }
        if (ready) Resume(s);
        // A routine that was not ready is filed again with its wait unchanged, so the time of a
        // Seconds wait keeps running while its object is inactive.
        Settle(std::move(s));
    }
    visit.clear();
    candidates_.swap(visit);
    PruneTimed(seconds_);
    PruneTimed(realSeconds_);
    Sweep();
}

void RoutineScheduler::Finish(RoutineState& s) {
    // Destroying the root frame also destroys the nested Routine objects living in it, and with
    // them their frames. Clearing root keeps a second call from destroying it again.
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
    // Cleared before the loop, so a stop made by a destructor that runs inside Finish asks for
    // another pass.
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
        // Survivors slide down in order, and each slot is updated because Drop relies on it.
        if (keep != i) states_[keep] = std::move(states_[i]);
        states_[keep]->slot = keep;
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

// Without an owner, the liveness and activity checks in ResumePhase do not apply to the routine.
RoutineHandle StartRoutine(Routine routine) { return RoutineScheduler::Get().Start(std::move(routine), nullptr); }

}  // namespace engine
