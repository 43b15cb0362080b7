/*
 * Keeps one set of registered elements per kind of tick and calls them from engine hooks. Start
 * and Stop only note a request; each Do method first applies the requests to its kind's live set,
 * then walks that set with one delta time. Destroyed elements take themselves out through their
 * interface's destructor. The sets and the pause flag are process-wide, not per engine.
 */
#include "game/framework/UpdateSystem.h"

#include <exception>
#include <string>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace tw::UpdateSys {

namespace {

// One kind's live set with its two buffers.
template <class T>
struct Kind {
    std::unordered_set<T*> live;
    std::unordered_set<T*> insertBuffer;
    std::unordered_set<T*> removeBuffer;
    std::unordered_set<T*> destroyedDuringPass;
    bool walking = false;

    // The last request before a tick wins: Start cancels a pending Stop and the reverse, so an
    // element is never in both buffers. Starting twice has no further effect, as these are sets.
    void Start(T* e) {
        if (!e) return;
        insertBuffer.insert(e);
        removeBuffer.erase(e);
    }
    void Stop(T* e) {
        if (!e) return;
        removeBuffer.insert(e);
        insertBuffer.erase(e);
    }
    // Must run outside a walk, because changing `live` while it is iterated could invalidate the
    // loop's iterator.
    void ApplyBuffers() {
        for (T* e : removeBuffer) live.erase(e);
        removeBuffer.clear();
        for (T* e : insertBuffer) live.insert(e);
        insertBuffer.clear();
    }
    // The element's object is going away: no set may keep its address.
    void Forget(T* e) {
        insertBuffer.erase(e);
        removeBuffer.erase(e);
        // During a walk the address has to stay in `live` to keep the iteration valid; it is noted
        // here instead, so that Walk skips it and erases it after the loop.
        if (walking)
            destroyedDuringPass.insert(e);
        else
            live.erase(e);
    }
    template <class Call>
    void Walk(const char* tag, Call call) {
        walking = true;
        for (T* e : live) {
            // Tested before the call because an earlier element in this pass may have destroyed
            // this one, leaving a dangling pointer.
            if (destroyedDuringPass.count(e)) continue;
            try {
                call(e);
            } catch (const std::exception& ex) {
                engine::Log::Error("{} Unhandled ex:: {} Stack: {}", tag, ex.what(), typeid(ex).name());
                // Stop only fills the removal buffer, so the element leaves `live` at the next
                // tick, before it could be called again. If it was destroyed during its own call,
                // stopping it would put a dead address back into a buffer.
                if (!destroyedDuringPass.count(e)) Stop(e);
            } catch (...) {
                engine::Log::Error("{} Unhandled ex:: unknown exception Stack: ", tag);
                if (!destroyedDuringPass.count(e)) Stop(e);
            }
        }
        walking = false;
        for (T* e : destroyedDuringPass) live.erase(e);
        destroyedDuringPass.clear();
    }
    void Clear() {
        live.clear();
        insertBuffer.clear();
        removeBuffer.clear();
        destroyedDuringPass.clear();
    }
};

struct State {
    Kind<IUpdatable> update;
    Kind<IFixedUpdatable> fixed;
    Kind<ISecondFixedUpdatable> secondFixed;
    Kind<ILateUpdatable> late;
    bool isPaused = false;
};
// Created on first use, so elements can register before any engine has been initialised.
State& S() {
    static State s;
    return s;
}

class Loops : public engine::EngineService {
public:
    // Constructing the service is what adds the hooks; the lambdas capture nothing and reach the
    // shared state through UpdateSystem's static methods.
    explicit Loops(engine::Engine& engine) {
        engine.AddHook(engine::Phase::AfterFixed, [] { UpdateSystem::DoFixedUpdate(engine::Time::fixedDeltaTime()); });
        engine.AddHook(engine::Phase::AfterUpdate, [] { UpdateSystem::DoUpdate(engine::Time::deltaTime()); }, -100);
        engine.AddHook(engine::Phase::AfterLate, [] { UpdateSystem::DoLateUpdate(engine::Time::deltaTime()); }, -100);
    }
};

}  // namespace

// Each interface clears only its own kind, so an object that implements several is removed from
// each as its base destructors run.
IUpdatable::~IUpdatable() { S().update.Forget(this); }
IFixedUpdatable::~IFixedUpdatable() { S().fixed.Forget(this); }
ISecondFixedUpdatable::~ISecondFixedUpdatable() { S().secondFixed.Forget(this); }
ILateUpdatable::~ILateUpdatable() { S().late.Forget(this); }

void UpdateSystem::Init(engine::Engine& engine) { engine.Service<Loops>(); }

void UpdateSystem::StartUpdate(IUpdatable* e) { S().update.Start(e); }
void UpdateSystem::StartFixedUpdate(IFixedUpdatable* e) { S().fixed.Start(e); }
void UpdateSystem::StartSecondFixedUpdate(ISecondFixedUpdatable* e) { S().secondFixed.Start(e); }
void UpdateSystem::StartLateUpdate(ILateUpdatable* e) { S().late.Start(e); }
void UpdateSystem::StopUpdate(IUpdatable* e) { S().update.Stop(e); }
void UpdateSystem::StopFixedUpdate(IFixedUpdatable* e) { S().fixed.Stop(e); }
void UpdateSystem::StopSecondFixedUpdate(ISecondFixedUpdatable* e) { S().secondFixed.Stop(e); }
void UpdateSystem::StopLateUpdate(ILateUpdatable* e) { S().late.Stop(e); }

bool UpdateSystem::IsPaused() { return S().isPaused; }
void UpdateSystem::SetIsPaused(bool paused) { S().isPaused = paused; }

void UpdateSystem::DoUpdate(float deltaTime) {
    auto& k = S().update;
    k.ApplyBuffers();
    // A pause does not stop the calls: elements still run, with a delta of 0. The flag is read
    // once before the walk, so pausing from inside an element takes effect at the next tick.
    const float dt = S().isPaused ? 0.0f : deltaTime;
    k.Walk("[Update]", [dt](IUpdatable* e) { e->OnSystemUpdate(dt); });
}

void UpdateSystem::DoFixedUpdate(float deltaTime) {
    auto& k = S().fixed;
    k.ApplyBuffers();
    const float dt = S().isPaused ? 0.0f : deltaTime;
    k.Walk("[FixedUpdate]", [dt](IFixedUpdatable* e) { e->OnSystemFixedUpdate(dt); });
    auto& k2 = S().secondFixed;
    // Applied after the fixed pass, so a second-fixed element started during that pass already
    // runs in this same step, with the same dt.
    k2.ApplyBuffers();
    k2.Walk("[FixedUpdate]", [dt](ISecondFixedUpdatable* e) { e->OnSystemSecondFixedUpdate(dt); });
}

void UpdateSystem::DoLateUpdate(float deltaTime) {
    auto& k = S().late;
    k.ApplyBuffers();
    const float dt = S().isPaused ? 0.0f : deltaTime;
    k.Walk("[Update]", [dt](ILateUpdatable* e) { e->OnSystemLateUpdate(dt); });
}

// Looks at the live set alone: an element just started is not live until its kind's next tick, and
// one just stopped still counts until then.
bool UpdateSystem::IsLive(const IUpdatable* e) { return S().update.live.count(const_cast<IUpdatable*>(e)) > 0; }
bool UpdateSystem::IsLive(const ILateUpdatable* e) { return S().late.live.count(const_cast<ILateUpdatable*>(e)) > 0; }
bool UpdateSystem::IsLive(const IFixedUpdatable* e) { return S().fixed.live.count(const_cast<IFixedUpdatable*>(e)) > 0; }
bool UpdateSystem::IsLive(const ISecondFixedUpdatable* e) {
    return S().secondFixed.live.count(const_cast<ISecondFixedUpdatable*>(e)) > 0;
}

void UpdateSystem::ResetForTests() {
    S().update.Clear();
    S().fixed.Clear();
    S().secondFixed.Clear();
    S().late.Clear();
    S().isPaused = false;
}

}  // namespace tw::UpdateSys
