// Resumable routines: C++20 coroutines owned by a component. A routine runs at once up to
// its first wait, then the engine resumes it after the frame's updates when the wait is
// over. Routines end with their owner and pause while its object is inactive.
//
//   engine::Routine Blink() {
//       co_await engine::Seconds(1.0f);         // scaled game time
//       co_await engine::Until([this] { return ready; });
//       co_await Other();                       // a nested routine, run to its end
//   }
//   StartRoutine(Blink());
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <queue>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

struct RoutineState;

// Routine frames and states come and go in waves (a burst of effects starting and ending
// together): they are kept on free lists by size instead of going back to the heap, which
// made large waves cost more per routine than small ones.
namespace routine_memory {
void* Allocate(size_t bytes);
void Release(void* p, size_t bytes) noexcept;

template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}
    T* allocate(size_t n) { return static_cast<T*>(Allocate(n * sizeof(T))); }
    void deallocate(T* p, size_t n) noexcept { Release(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const noexcept { return true; }
};
}  // namespace routine_memory

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;  // the routine that awaits this one
        std::exception_ptr exception;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
        static void* operator new(size_t bytes) { return routine_memory::Allocate(bytes); }
        static void operator delete(void* p, size_t bytes) noexcept { routine_memory::Release(p, bytes); }
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = o.handle_;
            o.handle_ = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

    // Awaiting a routine runs it nested, to its end (its exception comes out here).
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent);
    void await_resume();

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = nullptr;
    }
    Handle handle_;
};

// A running top-level routine, for stopping it or waiting for it.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const;
    void Stop();
    explicit operator bool() const { return IsRunning(); }

    bool await_ready() const noexcept { return !IsRunning(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}

private:
    std::weak_ptr<RoutineState> state_;
};

enum class WaitKind { None, NextFrame, Seconds, RealSeconds, Until, While, EndOfFrame, FixedStep, Operation, Other };

class RoutineScheduler;

struct RoutineState {
    RoutineScheduler* scheduler = nullptr;
    uint64_t seq = 0;                     // start order: routines due together resume in it
    size_t slot = 0;                      // where it sits in the scheduler's list of live routines
    std::shared_ptr<Liveness> ownerLife;  // empty for routines without an owner
    Component* owner = nullptr;
    Routine::Handle root;
    std::coroutine_handle<> leaf;
    WaitKind wait = WaitKind::None;
    int waitFrame = 0;
    double until = 0.0;
    std::function<bool()> predicate;
    AsyncOperationPtr operation;
    std::weak_ptr<RoutineState> other;
    bool done = false;
    bool stopped = false;
    bool running = false;
};

// Waits.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct Seconds {  // scaled game time
    float seconds;
    explicit Seconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct RealSeconds {  // unscaled real time
    float seconds;
    explicit RealSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct Until {  // resumes in the first frame the condition holds
    std::function<bool()> condition;
    explicit Until(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
struct While {  // resumes in the first frame the condition fails
    std::function<bool()> condition;
    explicit While(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct NextFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
// Waits for an asynchronous operation (a scene load) to be done.
struct Operation {
    AsyncOperationPtr op;
    explicit Operation(AsyncOperationPtr o) : op(std::move(o)) {}
    bool await_ready() const noexcept { return !op || op->isDone; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// The engine service that resumes routines.
class RoutineScheduler : public EngineService {
public:
    explicit RoutineScheduler(Engine& engine);
    ~RoutineScheduler() override;

    RoutineHandle Start(Routine routine, Component* owner);
    void StopAll(Component* owner);
    size_t RunningCount() const { return states_.size(); }
    static RoutineScheduler& Get() { return Engine::Current().Service<RoutineScheduler>(); }
    // A routine ended or was stopped outside a resume: free it at the end of the phase.
    void NoteStopped() { sweepNeeded_ = true; }

private:
    using StatePtr = std::shared_ptr<RoutineState>;
    // Timed waits sleep in a queue ordered by wake-up time, so a frame touches only the ones
    // that are due; every other wait is filed under the phase that checks it.
    struct Timed {
        double at;
        uint64_t seq;
        StatePtr state;
        bool operator>(const Timed& o) const { return at != o.at ? at > o.at : seq > o.seq; }
    };
    using TimedQueue = std::priority_queue<Timed, std::vector<Timed>, std::greater<Timed>>;

    void ResumePhase(Phase phase);
    bool Ready(RoutineState& s, Phase phase) const;
    void Resume(const StatePtr& s);
    void File(StatePtr s);
    void Settle(StatePtr s);
    void Finish(RoutineState& s);
    void Drop(RoutineState& s);
    void Sweep();
    static void TakeDue(TimedQueue& q, double now, std::vector<StatePtr>& out);
    void PruneTimed(TimedQueue& q);

    Engine& engine_;
    std::vector<StatePtr> states_;
    std::vector<StatePtr> polled_;      // checked after every update: frames, conditions, operations
    std::vector<StatePtr> fixed_;       // the next physics step
    std::vector<StatePtr> endOfFrame_;  // the end of the frame
    TimedQueue seconds_, realSeconds_;
    std::vector<StatePtr> candidates_;  // scratch: the routines one phase visits
    uint64_t nextSeq_ = 0;
    uint64_t seenDestroys_ = 0;
    bool sweepNeeded_ = false;
    int hooks_[3] = {0, 0, 0};
};

// A routine that belongs to no component (engine-level code).
RoutineHandle StartRoutine(Routine routine);

}  // namespace engine
