// The engine: owns the scenes, the time and the module services, and runs one frame in a
// fixed order: begin (input) -> fixed steps -> updates -> routines -> tweens -> late
// updates -> render -> end-of-frame -> deferred destruction and scene operations.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <typeindex>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

enum class Phase {
    BeginFrame,     // input is read here
    FixedPhysics,   // each fixed step, before the components' FixedUpdate (physics step)
    AfterFixed,     // each fixed step, after FixedUpdate (routines waiting for the step)
    AfterUpdate,    // after Update (routines)
    Tweens,         // tweens advance
    AfterLate,      // after LateUpdate
    Render,         // draw
    EndOfFrame,     // routines waiting for the end of the frame
    FrameDone,      // after destruction and scene operations (prefs commit, etc.)
};

struct EngineConfig {
    // A fixed simulated frame time (tests, bots, --fixed-dt); empty = the real clock.
    std::optional<double> fixedFrameDt;
    // The real clock in seconds (tests may inject one); default: a steady clock.
    std::function<double()> realClock;
};

// A module's per-engine state, created on first use through Engine::Service<T>().
class EngineService {
public:
    virtual ~EngineService() = default;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this process (the most recently created one that still lives).
    static Engine& Current();
    static Engine* CurrentOrNull();

    void Frame();
    // Runs frames until game time has advanced by `seconds` (at least one frame).
    void RunFor(double seconds);
    void RunFrames(int n);

    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    SceneManager& scenes() { return *scenes_; }
    const EngineConfig& config() const { return config_; }

    int AddHook(Phase phase, std::function<void()> fn, int order = 0);
    void RemoveHook(int id);

    // Services are asked for many times a frame: each type gets a small slot number the
    // first time it is asked for, and the engine keeps a direct pointer in that slot.
    template <class T>
    T& Service() {
        const size_t slot = ServiceSlot<T>();
        if (slot < serviceSlots_.size() && serviceSlots_[slot]) return static_cast<T&>(*serviceSlots_[slot]);
        auto it = services_.find(typeid(T));
        if (it == services_.end()) {
            auto svc = std::make_unique<T>(*this);
            T* raw = svc.get();
            serviceOrder_.push_back(typeid(T));
            services_.emplace(typeid(T), std::move(svc));
            KeepSlot(slot, raw);
            return *raw;
        }
        KeepSlot(slot, it->second.get());
        return static_cast<T&>(*it->second);
    }
    template <class T>
    T* FindService() {
        const size_t slot = ServiceSlot<T>();
        if (slot < serviceSlots_.size() && serviceSlots_[slot]) return static_cast<T*>(serviceSlots_[slot]);
        auto it = services_.find(typeid(T));
        if (it == services_.end()) return nullptr;
        KeepSlot(slot, it->second.get());
        return static_cast<T*>(it->second.get());
    }

    // Application events, sent to every active component.
    void SendApplicationFocus(bool hasFocus);
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Called by GameObject/Component; game code uses engine::Destroy.
    void QueueDestroy(Object* obj, float delay);
    void DestroyNow(GameObject* obj);
    void DestroyNow(Component* c);

    // Background work posts its results here; they run at the start of the next frame.
    // Threads keep a weak_ptr so a late result after shutdown is dropped.
    const std::shared_ptr<MainThreadQueue>& mainThreadQueue() const { return mainQueue_; }

    // Components visited per frame (counts, for benchmarks and tests).
    size_t UpdateListSize() const { return lists_[kFrameList].size(); }
    // Components destroyed so far (modules that watch owners compare it between frames).
    uint64_t destroyCount() const { return destroyCount_; }
    // True while something is queued for destruction at the end of this frame.
    bool destroyQueued() const { return !destroyQueue_.empty(); }

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;

    struct Hook {
        int id;
        int order;
        std::function<void()> fn;
    };
    // The per-frame lists: Update, FixedUpdate, LateUpdate (a component's slots follow it).
    enum UpdateList { kFrameList = 0, kFixedList = 1, kLateList = 2, kListCount = 3 };

    void RunHooks(Phase p);
    void FixedStep();
    void RunStarts();
    void ProcessDestroyQueue();
    void DetachDeadRoots();

    // Component lifecycle plumbing.
    void ComponentEnabled(Component* c);
    void ComponentDisabled(Component* c);
    void TearDown(Component* c);  // disable, leave the queues, OnDestroy, drop subscriptions
    void Register(UpdateList list, Component* c);
    void Unregister(UpdateList list, Component* c);
    void Walk(UpdateList list, void (Component::*hook)(), const char* what);
    void Compact(UpdateList list);
    void CallSafely(Component* c, void (Component::*hook)(), const char* what);
    template <class Fn>
    void Broadcast(const char* what, Fn fn);

    EngineConfig config_;
    TimeState time_;
    double lastRealTime_ = 0.0;
    double fixedAccumulator_ = 0.0;
    std::unique_ptr<SceneManager> scenes_;
    std::map<Phase, std::vector<Hook>> hooks_;
    int nextHookId_ = 1;
    std::map<std::type_index, std::unique_ptr<EngineService>> services_;
    std::vector<std::type_index> serviceOrder_;
    std::vector<EngineService*> serviceSlots_;  // emptied (and no longer filled) at teardown
    bool tearingDown_ = false;
    static size_t NextServiceSlot();
    template <class T>
    static size_t ServiceSlot() {
        static const size_t slot = NextServiceSlot();
        return slot;
    }
    void KeepSlot(size_t slot, EngineService* svc) {
        if (tearingDown_) return;
        if (slot >= serviceSlots_.size()) serviceSlots_.resize(slot + 1, nullptr);
        serviceSlots_[slot] = svc;
    }

    std::vector<Component*> lists_[kListCount];
    bool needCompact_ = false;
    std::vector<Component*> startQueue_;
    uint64_t destroyCount_ = 0;
    // Roots destroyed from the queue leave their scene's list together, in one pass.
    bool deferRootDetach_ = false;
    std::vector<Scene*> scenesWithDeadRoots_;
    struct DelayedDestroy {
        Object* obj;
        std::shared_ptr<Liveness> life;
        double at;
    };
    std::vector<DelayedDestroy> delayed_;
    std::vector<std::pair<Object*, std::shared_ptr<Liveness>>> destroyQueue_;
    bool quitRequested_ = false;
    Engine* previous_ = nullptr;
    std::shared_ptr<MainThreadQueue> mainQueue_ = std::make_shared<MainThreadQueue>();
};

// Instantiable templates: a registered factory builds a fresh copy each time. The
// registry belongs to the current engine (registering needs one).
class Prefab {
public:
    using Factory = std::function<void(GameObject& root)>;
    Prefab() = default;
    Prefab(std::string name, Factory factory) : name_(std::move(name)), factory_(std::move(factory)) {}
    const std::string& name() const { return name_; }
    bool valid() const { return static_cast<bool>(factory_); }
    // Builds a copy named "<name>(Clone)" under parent (or in the active scene).
    GameObject* Instantiate(Transform* parent = nullptr) const;
    GameObject* Instantiate(const vec3& position, const quat& rotation, Transform* parent = nullptr) const;
    GameObject* InstantiateInScene(Scene* scene) const;

    static void Register(const std::string& name, Factory factory);
    static const Prefab* Find(const std::string& name);

private:
    std::string name_;
    Factory factory_;
};

// Finds components across the loaded scenes (active objects unless includeInactive).
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (Scene* s : Engine::Current().scenes().AllScenes())
        for (GameObject* root : s->GetRootGameObjects())
            if (auto* c = root->GetComponentInChildren<T>(includeInactive)) return c;
    return nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (Scene* s : Engine::Current().scenes().AllScenes())
        for (GameObject* root : s->GetRootGameObjects())
            for (auto* c : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(c);
    return out;
}

// Named layers (0..31) and tag-free masks, per engine.
class LayerMask {
public:
    static int NameToLayer(const std::string& name);  // -1 when unknown
    static std::string LayerToName(int layer);
    static void DefineLayer(int layer, const std::string& name);
    static unsigned GetMask(std::initializer_list<std::string> names);
};

}  // namespace engine
