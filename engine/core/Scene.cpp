/*
 * Builds registered scenes, activates them and tears them down. A load has two steps: Build runs
 * the scene's builder, then Activate marks the scene loaded and wakes its roots.
 * LoadSceneImmediate does both at once, while async requests wait in loads_ and unloads_ until
 * ProcessOperations serves them, unloads first. building_ and active_ decide where CreationScene
 * puts new objects. The persistent scene is held outside scenes_, so a Single load does not unload
 * it.
 */
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    // A root being destroyed can still be in the list, so dead ones are skipped.
    for (auto& r : roots_)
        if (r->alive()) out.push_back(r.get());
    return out;
}

SceneManager::SceneManager() : persistent_(std::make_unique<Scene>()) {
    persistent_->name_ = "DontDestroyOnLoad";
    persistent_->loaded_ = true;
    persistent_->handle_ = nextHandle_++;
}

SceneManager::~SceneManager() = default;

void SceneManager::Register(const std::string& name, int buildIndex, Builder builder) {
    // Registering a name again replaces its entry in place, so names stay unique.
    for (auto& e : entries_)
        if (e.name == name) {
            e.buildIndex = buildIndex;
            e.builder = std::move(builder);
            return;
        }
    entries_.push_back({name, buildIndex, std::move(builder)});
}

bool SceneManager::IsRegistered(const std::string& name) const { return FindEntry(name) != nullptr; }

const SceneManager::Entry* SceneManager::FindEntry(const std::string& name) const {
    for (auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

AsyncOperationPtr SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    const Entry* e = FindEntry(name);
    if (!e) {
        Log::Error("Scene '{}' couldn't be loaded because it has not been added to the build settings", name);
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    // The null scene marks the load as not built yet.
    loads_.push_back({e, mode, op, nullptr});
    return op;
}

AsyncOperationPtr SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    for (auto& e : entries_)
        if (e.buildIndex == buildIndex) return LoadSceneAsync(e.name, mode);
    Log::Error("Scene with build index {} couldn't be loaded: no such scene", buildIndex);
    return nullptr;
}

Scene* SceneManager::LoadSceneImmediate(const std::string& name, LoadSceneMode mode) {
    const Entry* e = FindEntry(name);
    if (!e) {
        Log::Error("Scene '{}' couldn't be loaded because it has not been added to the build settings", name);
        return nullptr;
    }
    Scene* s = Build(*e);
    Activate(s, mode);
    return s;
}

Scene* SceneManager::Build(const Entry& e) {
    auto scene = std::make_unique<Scene>();
    scene->name_ = e.name;
    scene->buildIndex_ = e.buildIndex;
    scene->handle_ = nextHandle_++;
    Scene* raw = scene.get();
    // Listed before the builder runs, so GetSceneByName can find it already, while AllScenes
    // leaves it out until it is loaded.
    scenes_.push_back(std::move(scene));
    // Saved and restored so that a builder which loads another scene gets its own scene back as
    // the creation target.
    Scene* prev = building_;
    building_ = raw;
    try {
        e.builder(*raw);
    } catch (const std::exception& ex) {
        Log::Error("Building scene '{}' failed: {}", e.name, ex.what());
        building_ = prev;
        throw;
    }
    building_ = prev;
    return raw;
}

void SceneManager::Activate(Scene* s, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single) {
        std::vector<Scene*> others;
        // Collected first, because UnloadNow erases from scenes_. Scenes that are built but not
        // activated yet are kept.
        for (auto& sc : scenes_)
            if (sc.get() != s && sc->loaded_) others.push_back(sc.get());
        for (Scene* o : others) UnloadNow(o);
    }
    // Must come before the roots are refreshed, since their active state reads loaded_.
    s->loaded_ = true;
    Log::Info("Scene '{}' loaded", s->name_);
    if (mode == LoadSceneMode::Single || !active_) {
        // A Single load has already unloaded the old active scene here. With A active and B
        // loading, listeners get (A, null) from UnloadNow and then (null, B).
        Scene* old = active_;
        active_ = s;
        activeSceneChanged.Invoke(old, s);
    }
    // Waking objects may move roots away (DontDestroyOnLoad) or add new ones: walk a copy.
    std::vector<std::pair<GameObject*, std::shared_ptr<Liveness>>> roots;
    for (auto& r : s->roots_) roots.emplace_back(r.get(), r->liveness());
    // Hooks of one root may destroy a later one, hence the life check. Roots added meanwhile need
    // no visit: the scene is loaded, so Create refreshes them itself.
    for (auto& [root, life] : roots)
        if (life->alive) root->RefreshActive();
    sceneLoaded.Invoke(*s, mode);
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(const std::string& name) { return UnloadSceneAsync(GetSceneByName(name)); }

AsyncOperationPtr SceneManager::UnloadSceneAsync(Scene* scene) {
    // An unknown name also ends here, as GetSceneByName returns null for it.
    if (!scene || !scene->loaded_ || scene == persistent_.get()) {
        Log::Error("Unloading a scene that is not loaded");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    unloads_.push_back({scene, op});
    return op;
}

void SceneManager::UnloadNow(Scene* s) {
    // Makes roots count as inactive, so objects that hooks create in this scene during teardown
    // are not woken.
    s->unloading_ = true;
    Engine& e = Engine::Current();
    // Runs until the list is empty instead of iterating, as destroy hooks may add roots. It relies
    // on DestroyNow taking the root out of roots_.
    while (!s->roots_.empty()) {
        GameObject* root = s->roots_.back().get();
        e.DestroyNow(root);
    }
    s->loaded_ = false;
    if (active_ == s) {
        // The first other loaded scene takes over. If there is none active_ becomes null, and
        // CreationScene makes a scene when one is next needed.
        Scene* next = nullptr;
        for (auto& sc : scenes_)
            if (sc.get() != s && sc->loaded_) {
                next = sc.get();
                break;
            }
        active_ = next;
        activeSceneChanged.Invoke(s, next);
    }
    // The scene object still exists here, so listeners can read it; it is erased last.
    sceneUnloaded.Invoke(*s);
    // Pending loads of this scene object are dropped with it.
    for (auto& l : loads_)
        if (l.scene == s) l.scene = nullptr;
    for (auto it = scenes_.begin(); it != scenes_.end(); ++it)
        if (it->get() == s) {
            scenes_.erase(it);
            break;
        }
}

void SceneManager::ProcessOperations() {
    // Taken out first, so unloads requested by the callbacks below wait for the next call and
    // don't disturb this loop.
    auto unloads = std::move(unloads_);
    unloads_.clear();
    for (auto& u : unloads) {
        // The scene may be gone already, through a Single load or a second request. Only pointers
        // are compared, and the operation completes either way.
        bool present = false;
        for (auto& sc : scenes_) present |= sc.get() == u.scene;
        if (present) UnloadNow(u.scene);
        u.op->progress = 1.0f;
        u.op->isDone = true;
        u.op->completed.Invoke(*u.op);
    }
    // Loads complete in order; one waiting for activation holds the ones behind it.
    while (!loads_.empty()) {
        PendingLoad& l = loads_.front();
        // With A and B queued and activation allowed, the first call builds A, the second
        // activates A and builds B, and the third activates B.
        if (!l.scene) {
            l.scene = Build(*l.entry);
            l.op->progress = 0.9f;
            break;  // activation happens at the end of a later frame at the earliest
        }
        if (!l.op->allowSceneActivation) break;
        // Moved out and erased before Activate, whose hooks may queue more loads and so invalidate
        // `l`.
        PendingLoad done = std::move(l);
        loads_.erase(loads_.begin());
        Activate(done.scene, done.mode);
        done.op->progress = 1.0f;
        done.op->isDone = true;
        done.op->completed.Invoke(*done.op);
    }
}

void SceneManager::DestroyAll() {
    // Dropped operations are never marked done and their callbacks don't run.
    loads_.clear();
    unloads_.clear();
    while (!scenes_.empty()) UnloadNow(scenes_.back().get());
    Engine& e = Engine::Current();
    while (!persistent_->roots_.empty()) e.DestroyNow(persistent_->roots_.back().get());
}

bool SceneManager::SetActiveScene(Scene* scene) {
    if (!scene || !scene->loaded_ || scene == persistent_.get()) return false;
    // Choosing the scene that is already active succeeds without an event.
    if (active_ != scene) {
        Scene* old = active_;
        active_ = scene;
        activeSceneChanged.Invoke(old, scene);
    }
    return true;
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
    // Additive loads can put the same name here twice; the first in the list wins.
    for (auto& s : scenes_)
        if (s->name_ == name) return s.get();
    return nullptr;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
    for (auto& s : scenes_)
        if (s->buildIndex_ == buildIndex) return s.get();
    return nullptr;
}

int SceneManager::sceneCount() const {
    int n = 0;
    for (auto& s : scenes_) n += s->loaded_ ? 1 : 0;
    return n;
}

Scene* SceneManager::GetSceneAt(int index) const {
    int n = 0;
    // Only loaded scenes are numbered: with A loaded, B not and C loaded, index 1 gives C. A
    // negative or too large index gives null.
    for (auto& s : scenes_)
        if (s->loaded_ && n++ == index) return s.get();
    return nullptr;
}

std::vector<Scene*> SceneManager::AllScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_)
        if (s->loaded_) out.push_back(s.get());
    // The persistent scene comes last, so GameObject::Find prefers a match in an ordinary scene.
    out.push_back(persistent_.get());
    return out;
}

Scene* SceneManager::CreationScene() {
    // The scene being built comes before the active one, so objects made by a builder land in its
    // own scene.
    if (building_) return building_;
    if (active_) return active_;
    auto scene = std::make_unique<Scene>();
    scene->name_ = "Untitled";
    scene->handle_ = nextHandle_++;
    // Marked loaded at once, so objects created in it wake immediately. activeSceneChanged is not
    // raised for it.
    scene->loaded_ = true;
    active_ = scene.get();
    scenes_.push_back(std::move(scene));
    return active_;
}

}  // namespace engine
