// Calls registered plain objects once per frame, per physics step (twice: fixed, then
// second-fixed) and per late frame. Start/Stop go through buffers applied at the start of
// the kind's next tick, so an element may register or remove itself or others from inside
// its own call; one element that throws is logged once and dropped, the others still run.
// The dispatcher holds plain pointers and owns nothing: an element that is destroyed takes
// itself out of every set (and is skipped for the rest of a running pass).
#pragma once

#include <unordered_set>

namespace engine {
class Engine;
}

namespace tw::UpdateSys {

class IUpdatable {
public:
    virtual void OnSystemUpdate(float deltaTime) = 0;
protected:
    virtual ~IUpdatable();
};
class IFixedUpdatable {
public:
    virtual void OnSystemFixedUpdate(float deltaTime) = 0;
protected:
    virtual ~IFixedUpdatable();
};
class ISecondFixedUpdatable {
public:
    virtual void OnSystemSecondFixedUpdate(float deltaTime) = 0;
protected:
    virtual ~ISecondFixedUpdatable();
};
class ILateUpdatable {
public:
    virtual void OnSystemLateUpdate(float deltaTime) = 0;
protected:
    virtual ~ILateUpdatable();
};

class UpdateSystem {
public:
    // Starts the frame, physics-step and late loops in that engine (once per engine).
    static void Init(engine::Engine& engine);

    static void StartUpdate(IUpdatable* e);
    static void StartFixedUpdate(IFixedUpdatable* e);
    static void StartSecondFixedUpdate(ISecondFixedUpdatable* e);
    static void StartLateUpdate(ILateUpdatable* e);
    static void StopUpdate(IUpdatable* e);
    static void StopFixedUpdate(IFixedUpdatable* e);
    static void StopSecondFixedUpdate(ISecondFixedUpdatable* e);
    static void StopLateUpdate(ILateUpdatable* e);

    static bool IsPaused();
    static void SetIsPaused(bool paused);

    // One tick of each loop with the given delta time (what the engine hooks run).
    static void DoUpdate(float deltaTime);
    static void DoFixedUpdate(float deltaTime);
    static void DoLateUpdate(float deltaTime);

    static bool IsLive(const IUpdatable* e);
    static bool IsLive(const ILateUpdatable* e);
    static bool IsLive(const IFixedUpdatable* e);
    static bool IsLive(const ISecondFixedUpdatable* e);
    // Empties every set and clears the pause (tests).
    static void ResetForTests();
};

}  // namespace tw::UpdateSys
