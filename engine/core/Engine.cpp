/*
 * Drives the game loop and the life and death of components, and holds per-engine tables for
 * prefabs and layer names. An enabled component is filed in the start queue and in the per-frame
 * lists; RunStarts() gives it its Start, and Walk() visits it from then on. Queued destruction
 * waits until Frame() has rendered. Callbacks can add, disable or destroy components in the middle
 * of a pass, so lists keep holes, queues are moved aside and queued pointers travel with a
 * liveness token. The static Prefab, LayerMask and Time functions reach their state through
 * Engine::Current(), so they need a live engine.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <unordered_map>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Set by the constructor and again for the length of each Frame(), so code called from a hook
// finds the engine that is running it.
Engine* g_current = nullptr;

double SteadySeconds() {
    using namespace std::chrono;
    // The epoch of a steady clock is arbitrary, so only differences between two readings mean
    // anything; in return it never jumps when the system time is changed.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
    if (!config_.realClock) config_.realClock = SteadySeconds;
    // The engine current until now is remembered, so that destroying this one can hand the role
    // back.
    previous_ = g_current;
    g_current = this;
    scenes_ = std::make_unique<SceneManager>();
    // Taken here so the first frame measures the time since construction, not since the clock's
    // epoch.
    lastRealTime_ = config_.realClock();
}

Engine::~Engine() {
    Engine* prevCurrent = g_current;
    // OnDisable and OnDestroy handlers run during this teardown and may call Engine::Current(),
    // which has to give the dying engine even if another one is current.
    g_current = this;
    scenes_->DestroyAll();
    // Must run while the services still exist, because OnDestroy handlers may ask for them.
    ProcessDestroyQueue();
    // Services go in reverse order of creation, and one may ask for another while it goes:
    // from here on every lookup reads the map, which only holds the ones still there.
    tearingDown_ = true;
    serviceSlots_.clear();
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) services_.erase(*it);
    // The scene manager goes after the services, so a service's destructor can still reach it.
    scenes_.reset();
    g_current = prevCurrent == this ? previous_ : prevCurrent;
}

size_t Engine::NextServiceSlot() {
    // The numbers are shared by all engines in the process: a type keeps one slot index
    // everywhere, and each engine grows its own pointer table to fit. The counter is atomic
    // because two types may be asked for first on different threads.
    static std::atomic<size_t> next{0};
    return next++;
}

Engine& Engine::Current() {
    if (!g_current) throw std::logic_error("no engine is running");
    return *g_current;
}
Engine* Engine::CurrentOrNull() { return g_current; }

int Engine::AddHook(Phase phase, std::function<void()> fn, int order) {
    const int id = nextHookId_++;
    auto& list = hooks_[phase];
    list.push_back({id, order, std::move(fn)});
    // The sort is stable, so hooks of equal order run in the order they were added.
    std::stable_sort(list.begin(), list.end(), [](const Hook& a, const Hook& b) { return a.order < b.order; });
    return id;
}

void Engine::RemoveHook(int id) {
    // Ids come from one counter for all phases, so an id is found without knowing its phase; an
    // unknown id does nothing.
    for (auto& [phase, list] : hooks_)
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->id == id) {
                it->fn = nullptr;  // a running phase skips it
                list.erase(it);
                return;
            }
}

void Engine::RunHooks(Phase p) {
    auto it = hooks_.find(p);
    if (it == hooks_.end() || it->second.empty()) return;
    // Runs over a copy, so a hook can add others without upsetting this loop; those join the next
    // time the phase runs.
    auto snapshot = it->second;
    for (auto& h : snapshot)
        if (h.fn) h.fn();
}

void Engine::Frame() {
    Engine* prev = g_current;
    g_current = this;
    double udt;
    if (config_.fixedFrameDt) {
        udt = *config_.fixedFrameDt;
    } else {
        const double now = config_.realClock();
        // Never negative, even if an injected clock steps backwards.
        udt = std::max(0.0, now - lastRealTime_);
        lastRealTime_ = now;
    }
    time_.frameCount++;
    time_.realtimeSinceStartup += udt;
    time_.unscaledDeltaTime = static_cast<float>(udt);
    time_.unscaledTime += udt;
    // Only game time is clamped and scaled; the unscaled and real times take the full step. A 2 s
    // stall with a maximum of 0.25 and a time scale of 0.5 gives a deltaTime of 0.125 and an
    // unscaledDeltaTime of 2.
    const double clamped = std::min<double>(udt, time_.maximumDeltaTime);
    time_.deltaTime = static_cast<float>(clamped * time_.timeScale);
    time_.time += time_.deltaTime;

    mainQueue_->Drain();
    RunHooks(Phase::BeginFrame);
    // Starts run before the fixed steps, so a waiting component can have its first FixedUpdate in
    // this frame.
    RunStarts();

    // Fixed steps catch up with game time (none while the time scale is 0).
    fixedAccumulator_ += time_.deltaTime;
    const double step = time_.fixedDeltaTime;
    // Limits the steps of one frame, so slow steps cannot pile up ever more work. A maximum of
    // 0.25 and a step of 0.125 allow ceil(2) + 1 = 3 steps.
    int maxSteps = std::max(1, static_cast<int>(std::ceil(time_.maximumDeltaTime / step)) + 1);
    // The small tolerance lets a step run when rounding has left the accumulator a hair short of
    // it.
    while (fixedAccumulator_ + 1e-9 >= step && maxSteps-- > 0) {
        fixedAccumulator_ -= step;
        FixedStep();
    }
    // With the allowance used up, the backlog is dropped, not carried over. In the example above,
    // a time scale of 4 can make deltaTime 1.0: three steps use 0.375 and the other 0.625 is
    // forgotten.
    if (maxSteps <= 0) fixedAccumulator_ = 0.0;

    // A second round for components enabled since the first, such as by a FixedUpdate, so that
    // they are started before this frame's Update pass.
    RunStarts();
    Walk(kFrameList, &Component::Update, "Update");
    RunHooks(Phase::AfterUpdate);
    RunHooks(Phase::Tweens);
    Walk(kLateList, &Component::LateUpdate, "LateUpdate");
    RunHooks(Phase::AfterLate);
    RunHooks(Phase::Render);
    RunHooks(Phase::EndOfFrame);

    // Timed destruction that has come due (one pass; the rest keep their order).
    if (!delayed_.empty()) {
        size_t keep = 0;
        for (size_t i = 0; i < delayed_.size(); ++i) {
            DelayedDestroy& d = delayed_[i];
            // The liveness token is read before the object pointer is used, since the object may
            // have been freed while its delay ran.
            if (!d.life->alive) continue;
            // Delays count in game time, so they stand still while the time scale is 0.
            if (d.at <= time_.time) {
                destroyQueue_.emplace_back(d.obj, d.life);
                continue;
            }
            if (keep != i) delayed_[keep] = std::move(d);
            ++keep;
        }
        delayed_.resize(keep);
    }
    ProcessDestroyQueue();
    scenes_->ProcessOperations();
    // Scene operations may themselves queue objects, which go now instead of lasting another
    // frame.
    ProcessDestroyQueue();
    // Closing the holes moves components to new slots, so it waits until this frame's walks and
    // destruction are over.
    if (needCompact_) {
        for (int l = 0; l < kListCount; ++l) Compact(static_cast<UpdateList>(l));
        needCompact_ = false;
    }
    RunHooks(Phase::FrameDone);
    g_current = prev ? prev : this;
}

void Engine::FixedStep() {
    // While this is set, Time::deltaTime() and Time::time() answer with the fixed step and the
    // fixed clock, so the same code works in Update and FixedUpdate.
    time_.inFixedTimeStep = true;
    time_.fixedTime += time_.fixedDeltaTime;
    RunHooks(Phase::FixedPhysics);
    Walk(kFixedList, &Component::FixedUpdate, "FixedUpdate");
    RunHooks(Phase::AfterFixed);
    time_.inFixedTimeStep = false;
}

void Engine::RunFor(double seconds) {
    const double end = time_.time + seconds;
    int guard = 0;
    do {
        // The tolerance in the condition below avoids an extra frame when summed steps fall just
        // short of the end. A time scale of 0 ends the loop, as game time would never get there.
        Frame();
    } while (time_.time + 1e-5 < end && ++guard < 10'000'000 && time_.timeScale > 0.0f);
}

void Engine::RunFrames(int n) {
    for (int i = 0; i < n; ++i) Frame();
}

void Engine::RunStarts() {
    if (startQueue_.empty()) return;
    // Components queued by these Starts wait for the next call. Entries of components
    // destroyed meanwhile are emptied through their slot.
    const size_t n = startQueue_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = startQueue_[i];
        if (!c) continue;
        // The entry and its slot are cleared before Start runs, so a component destroyed by its
        // own Start has no queue place left to empty.
        startQueue_[i] = nullptr;
        c->startSlot_ = -1;
        // A component that is inactive at its turn loses its place without being started;
        // ComponentEnabled() queues it again when it is next enabled.
        if (c->started_ || !c->isActiveAndEnabled() || c->destroyPending()) continue;
        // Set before the call, so a Start that throws is not tried again, and the component still
        // gets its updates.
        c->started_ = true;
        CallSafely(c, &Component::Start, "Start");
    }
    // Entries added during the loop slide to the front and need new slot numbers: after a batch of
    // 3, slots 3 and 4 become 0 and 1. TearDown() relies on these numbers to empty the right
    // entry.
    startQueue_.erase(startQueue_.begin(), startQueue_.begin() + static_cast<std::ptrdiff_t>(n));
    for (size_t i = 0; i < startQueue_.size(); ++i)
        if (startQueue_[i]) startQueue_[i]->startSlot_ = static_cast<int>(i);
}

// Keeps one failing component from stopping the pass for the others: a std::exception is logged
// with the object's name and the hook's name, and the caller carries on.
void Engine::CallSafely(Component* c, void (Component::*hook)(), const char* what) {
    try {
        (c->*hook)();
    } catch (const std::exception& ex) {
        Log::Error("Exception in {}.{}: {}", c->gameObject_ ? c->gameObject_->name() : std::string("?"), what, ex.what());
    }
}

void Engine::Walk(UpdateList which, void (Component::*hook)(), const char* what) {
    const std::vector<Component*>& list = lists_[which];
    const size_t n = list.size();  // objects joining during the pass wait for the next one
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // Skips holes left by Unregister() and components that are filed but have not had their
        // Start. Reading by index stays valid if the vector grows during a hook.
        if (!c || !c->started_) continue;
        CallSafely(c, hook, what);
    }
}

void Engine::Register(UpdateList which, Component* c) {
    // A slot of 0 or more means it is already filed, so a repeated call cannot make it update
    // twice in a frame.
    if (c->updateSlots_[which] >= 0) return;
    c->updateSlots_[which] = static_cast<int>(lists_[which].size());
    lists_[which].push_back(c);
}

// Leaves a hole (a pass may be walking the list); holes are closed at the end of the frame.
void Engine::Unregister(UpdateList which, Component* c) {
    const int slot = c->updateSlots_[which];
    if (slot < 0) return;
    lists_[which][static_cast<size_t>(slot)] = nullptr;
    c->updateSlots_[which] = -1;
    needCompact_ = true;
}

void Engine::Compact(UpdateList which) {
    std::vector<Component*>& list = lists_[which];
    size_t keep = 0;
    for (Component* c : list) {
        if (!c) continue;
        // Each survivor learns its new slot as it moves, and their relative order is kept.
        c->updateSlots_[which] = static_cast<int>(keep);
        list[keep++] = c;
    }
    list.resize(keep);
}

void Engine::ComponentEnabled(Component* c) {
    // The flag, lists and start queue are all settled before OnEnable is called, so if the handler
    // destroys its own component, TearDown() finds everything it has to undo.
    c->onEnableCalled_ = true;
    if (c->updateFlags_ & kUpdateFrame) Register(kFrameList, c);
    if (c->updateFlags_ & kUpdateFixed) Register(kFixedList, c);
    if (c->updateFlags_ & kUpdateLate) Register(kLateList, c);
    if (!c->started_ && c->startSlot_ < 0) {
        c->startSlot_ = static_cast<int>(startQueue_.size());
        startQueue_.push_back(c);
    }
    CallSafely(c, &Component::OnEnable, "OnEnable");
}

void Engine::ComponentDisabled(Component* c) {
    c->onEnableCalled_ = false;
    for (int l = 0; l < kListCount; ++l) Unregister(static_cast<UpdateList>(l), c);
    CallSafely(c, &Component::OnDisable, "OnDisable");
}

// Shared by both DestroyNow() overloads. OnDisable comes only if OnEnable is still unmatched, and
// OnDestroy only if the component was awoken. Subscriptions are dropped after OnDestroy, so the
// handler still has them. The memory is not freed here; the caller does that.
void Engine::TearDown(Component* c) {
    if (c->onEnableCalled_) ComponentDisabled(c);
    if (c->startSlot_ >= 0) {
        startQueue_[static_cast<size_t>(c->startSlot_)] = nullptr;
        c->startSlot_ = -1;
    }
    if (c->awoken_) CallSafely(c, &Component::OnDestroy, "OnDestroy");
    c->subscriptions_.Clear();
    ++destroyCount_;
}

void Engine::QueueDestroy(Object* obj, float delay) {
    if (!obj || !obj->alive()) return;
    if (delay > 0.0f) {
        // A timed request does not mark the object as pending, so an immediate request can still
        // overtake it; the token then makes the timed entry lapse.
        delayed_.push_back({obj, obj->liveness(), time_.time + delay});
        return;
    }
    // A second request for the same object is ignored.
    if (obj->destroyPending_) return;
    obj->destroyPending_ = true;
    destroyQueue_.emplace_back(obj, obj->liveness());
}

void Engine::ProcessDestroyQueue() {
    // Destroying can queue more (OnDestroy handlers); keep going until it is empty.
    while (!destroyQueue_.empty()) {
        // The batch is moved to a local first, because handlers may append to destroyQueue_ while
        // it is being walked.
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& [obj, life] : queue) {
            // An earlier entry may have taken this one with it, as when a parent and its child are
            // both queued.
            if (!life->alive) continue;
            if (auto* go = dynamic_cast<GameObject*>(obj)) {
                // Set afresh for each object, because DestroyNow() clears it on entry.
                deferRootDetach_ = true;
                DestroyNow(go);
            } else if (auto* c = dynamic_cast<Component*>(obj)) {
                DestroyNow(c);
            }
        }
        DetachDeadRoots();
    }
}

// Roots destroyed from the queue stay in their scene's list (dead, skipped by every walk)
// until the whole batch is done; then each list drops them in one pass.
void Engine::DetachDeadRoots() {
    std::vector<std::unique_ptr<GameObject>> dead;
    for (Scene* s : scenesWithDeadRoots_) {
        auto& roots = s->roots_;
        size_t keep = 0;
        for (size_t i = 0; i < roots.size(); ++i) {
            if (!roots[i]->alive()) {
                // Ownership moves aside here, and the objects are freed only once every scene list
                // is whole again. With roots A, B and C and B dead, C moves from index 2 to 1 and
                // the list shrinks to 2.
                dead.push_back(std::move(roots[i]));
                continue;
            }
            if (keep != i) roots[keep] = std::move(roots[i]);
            ++keep;
        }
        roots.resize(keep);
    }
    scenesWithDeadRoots_.clear();
    dead.clear();
}

void Engine::DestroyNow(GameObject* go) {
    const bool deferDetach = deferRootDetach_;  // only the queue's own call, not nested ones
    // Cleared before any handler runs, so a DestroyNow() called from OnDisable or OnDestroy
    // detaches its object at once.
    deferRootDetach_ = false;
    if (!go || !go->alive()) return;
    go->destroyPending_ = true;
    // Disable the whole tree first (OnDisable), then OnDestroy, children before parents.
    if (go->activeInHierarchy_) go->RefreshActive();
    std::vector<GameObject*> order;
    // The tree is listed up front, as handlers may change it; walking the list backwards below
    // gives children before parents.
    go->ForEachInHierarchy([&](GameObject& g) { order.push_back(&g); });
    for (GameObject* g : order) {
        g->destroyPending_ = true;
        if (g->activeInHierarchy_) g->RefreshActive();
    }
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        GameObject* g = *it;
        // The size is read again on each turn, so a component added by an OnDestroy is torn down
        // as well.
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (c->alive()) TearDown(c);
        }
    }
    // Marked dead only after every OnDestroy in the tree has run, so handlers still see the rest
    // of the tree as alive.
    for (GameObject* g : order) {
        g->MarkDead();
        for (auto& c : g->components_) c->MarkDead();
    }
    // Only a scene root destroyed from the queue waits for DetachDeadRoots(), which saves one pass
    // over the root list per object. Children and direct calls are detached below.
    if (deferDetach && !go->transform_.parent() && go->scene_) {
        if (std::find(scenesWithDeadRoots_.begin(), scenesWithDeadRoots_.end(), go->scene_) ==
            scenesWithDeadRoots_.end())
            scenesWithDeadRoots_.push_back(go->scene_);
        return;
    }
    std::unique_ptr<GameObject> owned;
    go->DetachFromParent(owned);
    owned.reset();
}

void Engine::DestroyNow(Component* c) {
    if (!c || !c->alive()) return;
    c->destroyPending_ = true;
    TearDown(c);
    c->MarkDead();
    GameObject* go = c->gameObject_;
    // Clears the object's remembered pointer if it is this component, so it cannot dangle after
    // the erase.
    if (go->kept_ == c) {
        go->kept_ = nullptr;
        go->keptKnown_ = false;
    }
    auto& list = go->components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) {
            // This frees the component, so c must not be used afterwards.
            list.erase(it);
            break;
        }
}

// Sends an application event to every active, enabled component; a throwing handler is
// logged and the rest still hear it.
template <class Fn>
void Engine::Broadcast(const char* what, Fn fn) {
    // Receivers are gathered before any is called, since a handler may destroy objects or change
    // the hierarchy. Being active is judged at this point; only being alive is checked again
    // before each call.
    std::vector<std::pair<Component*, std::shared_ptr<Liveness>>> all;
    for (Scene* s : scenes_->AllScenes())
        for (GameObject* root : s->GetRootGameObjects())
            root->ForEachInHierarchy([&](GameObject& g) {
                if (!g.activeInHierarchy()) return;
                for (auto& c : g.components())
                    if (c->enabled() && c->alive()) all.emplace_back(c.get(), c->liveness());
            });
    for (auto& [c, life] : all) {
        if (!life->alive) continue;
        try {
            fn(c);
        } catch (const std::exception& ex) {
            Log::Error("Exception in {}: {}", what, ex.what());
        }
    }
}

void Engine::SendApplicationFocus(bool hasFocus) {
    Broadcast("OnApplicationFocus", [&](Component* c) { c->OnApplicationFocus(hasFocus); });
}

void Engine::SendApplicationPause(bool paused) {
    Broadcast("OnApplicationPause", [&](Component* c) { c->OnApplicationPause(paused); });
}

void Engine::SendApplicationQuit() {
    Broadcast("OnApplicationQuit", [](Component* c) { c->OnApplicationQuit(); });
}

// ---- Prefab ----

namespace {
// Registered templates belong to the engine that runs them: a new engine starts empty.
struct PrefabTable : EngineService {
    // Service<T>() constructs every service with the engine, so the parameter is required even
    // though it is unused.
    explicit PrefabTable(Engine&) {}
    std::unordered_map<std::string, Prefab> prefabs;
};
std::unordered_map<std::string, Prefab>& PrefabRegistry() { return Engine::Current().Service<PrefabTable>().prefabs; }
}  // namespace

// The copy is built under an inactive holder, so its components wake only once the whole
// tree exists (an Awake can find its children), then moved to its place.
static GameObject* Build(const Prefab& p, const Prefab::Factory& factory, Transform* parent, Scene* scene) {
    // With a parent, the copy is built in the parent's scene and the scene argument is not used.
    GameObject* holder = GameObject::CreateInScene("Prefab holder", parent ? parent->gameObject().scene() : scene);
    holder->SetActive(false);
    GameObject* root = GameObject::Create(p.name() + "(Clone)", &holder->transform());
    try {
        factory(*root);
    } catch (...) {
        // Destroying the holder also removes the half-built copy under it.
        DestroyImmediate(holder);
        throw;
    }
    // Must come before the holder is destroyed, or the copy would go with it.
    root->transform().SetParent(parent, false);
    DestroyImmediate(holder);
    return root;
}

GameObject* Prefab::Instantiate(Transform* parent) const {
    if (!factory_) {
        Log::Error("Instantiating an empty prefab");
        return nullptr;
    }
    return Build(*this, factory_, parent, nullptr);
}

GameObject* Prefab::InstantiateInScene(Scene* scene) const {
    if (!factory_) {
        Log::Error("Instantiating an empty prefab");
        return nullptr;
    }
    return Build(*this, factory_, nullptr, scene);
}

GameObject* Prefab::Instantiate(const vec3& position, const quat& rotation, Transform* parent) const {
    GameObject* root = Instantiate(parent);
    // Applied after the build, so an Awake that runs as the copy leaves its holder does not see
    // this position yet.
    if (root) root->transform().SetPositionAndRotation(position, rotation);
    return root;
}

void Prefab::Register(const std::string& name, Factory factory) {
    // Registering a name again replaces its template in place, so a pointer from an earlier Find()
    // stays valid and sees the new factory.
    PrefabRegistry()[name] = Prefab(name, std::move(factory));
}

const Prefab* Prefab::Find(const std::string& name) {
    auto& r = PrefabRegistry();
    auto it = r.find(name);
    return it == r.end() ? nullptr : &it->second;
}

// ---- LayerMask ----

namespace {
// Layer names are the engine's too: a layer defined by one game does not leak into the next.
struct LayerNames : EngineService {
    explicit LayerNames(Engine&) {
        names[0] = "Default";
        names[1] = "TransparentFX";
        names[2] = "Ignore Raycast";
        names[4] = "Water";
        names[5] = "UI";
    }
    std::array<std::string, 32> names{};
};
std::array<std::string, 32>& Layers() { return Engine::Current().Service<LayerNames>().names; }
}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
    auto& l = Layers();
    // Unnamed layers are skipped, so an empty name gives -1; if two layers share a name, the lower
    // index wins.
    for (int i = 0; i < 32; ++i)
        if (!l[i].empty() && l[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) { return layer >= 0 && layer < 32 ? Layers()[layer] : std::string(); }

void LayerMask::DefineLayer(int layer, const std::string& name) {
    // An index outside 0..31 is ignored, and an existing name is overwritten.
    if (layer >= 0 && layer < 32) Layers()[layer] = name;
}

unsigned LayerMask::GetMask(std::initializer_list<std::string> names) {
    unsigned m = 0;
    for (auto& n : names)
        if (int l = NameToLayer(n); l >= 0) m |= 1u << l;
    return m;
}

// ---- Time ----

static TimeState& T() { return Engine::Current().time(); }
float Time::deltaTime() { return T().inFixedTimeStep ? T().fixedDeltaTime : T().deltaTime; }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(T().inFixedTimeStep ? T().fixedTime : T().time); }
double Time::timeAsDouble() { return T().time; }
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(T().realtimeSinceStartup); }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
// The floor keeps the step above zero, as Frame() divides by it and its catch-up loop subtracts
// it.
void Time::SetFixedDeltaTime(float dt) { T().fixedDeltaTime = std::max(0.0001f, dt); }
float Time::fixedTime() { return static_cast<float>(T().fixedTime); }
float Time::timeScale() { return T().timeScale; }
// A negative scale becomes 0, so game time can stop but never run backwards.
void Time::SetTimeScale(float s) { T().timeScale = std::max(0.0f, s); }
int Time::frameCount() { return T().frameCount; }
float Time::maximumDeltaTime() { return T().maximumDeltaTime; }

}  // namespace engine
