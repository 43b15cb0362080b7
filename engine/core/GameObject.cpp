/*
 * Builds and edits the tree of scene objects, and keeps each object's effective active state in
 * step with its own flag, its parent and its scene. The tree is stored twice:
 * GameObject::children_ and Scene::roots_ own the objects, while Transform::children_ holds raw
 * pointers to the same nodes, so creating and detaching must edit both. Creation, SetActive and
 * scene activation end in RefreshActive, which runs component hooks through the Engine and then
 * walks down. Hooks may add, disable or destroy things, so the loops here go by index and check a
 * Liveness token after each call.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene), transform_(*this) {}

GameObject::~GameObject() {
    // Hooks have run by now (Engine::DestroyNow); just make every Ref read empty first.
    MarkDead();
    for (auto& c : components_) c->MarkDead();
}

// A parent decides the scene. Without one, CreationScene picks the scene being built, then the
// active one, then a new one.
GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    Engine& e = Engine::Current();
    Scene* scene = parent ? parent->gameObject().scene_ : e.scenes().CreationScene();
    // The constructor is private, so std::make_unique could not call it.
    auto obj = std::unique_ptr<GameObject>(new GameObject(name, scene));
    GameObject* raw = obj.get();
    if (parent) {
        raw->transform_.parent_ = parent;
        parent->children_.push_back(&raw->transform_);
        parent->owner_->children_.push_back(std::move(obj));
    } else {
        scene->roots_.push_back(std::move(obj));
    }
    // activeInHierarchy_ starts false, so this wakes the object only under an active parent or in
    // a loaded scene. In a scene still being built it changes nothing, and SceneManager::Activate
    // refreshes the tree later.
    raw->RefreshActive();
    return raw;
}

GameObject* GameObject::CreateInScene(const std::string& name, Scene* scene) {
    if (!scene) return Create(name);
    auto obj = std::unique_ptr<GameObject>(new GameObject(name, scene));
    GameObject* raw = obj.get();
    scene->roots_.push_back(std::move(obj));
    raw->RefreshActive();
    return raw;
}

// For "a/b/c" the root must be named "a", and "b/c" goes on to Transform::Find. A path without a
// slash is compared whole, as substr(0, npos) is the full string.
static GameObject* FindByPath(GameObject& root, const std::string& path) {
    const auto slash = path.find('/');
    if (root.name() != path.substr(0, slash)) return nullptr;
    if (slash == std::string::npos) return &root;
    Transform* t = root.transform().Find(path.substr(slash + 1));
    return t ? &t->gameObject() : nullptr;
}

GameObject* GameObject::Find(const std::string& name) {
    GameObject* found = nullptr;
    const bool isPath = name.find('/') != std::string::npos;
    for (Scene* s : Engine::Current().scenes().AllScenes()) {
        for (GameObject* root : s->GetRootGameObjects()) {
            if (isPath) {
                // An inactive match does not end the search; the next root is tried.
                if (GameObject* g = FindByPath(*root, name); g && g->activeInHierarchy()) return g;
                continue;
            }
            // The walk can't be stopped early, so `found` keeps the first match and later visits
            // do nothing.
            root->ForEachInHierarchy([&](GameObject& g) {
                if (!found && g.activeInHierarchy_ && g.name_ == name) found = &g;
            });
            if (found) return found;
        }
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    for (Scene* s : Engine::Current().scenes().AllScenes())
        for (GameObject* root : s->GetRootGameObjects())
            root->ForEachInHierarchy([&](GameObject& g) {
                // An object queued for destruction is left out even while it still counts as
                // active.
                if (g.activeInHierarchy_ && g.tag_ == tag && !g.destroyPending()) out.push_back(&g);
            });
    return out;
}

void GameObject::SetLayerRecursively(int layer) {
    ForEachInHierarchy([layer](GameObject& g) { g.layer_ = layer; });
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Under an inactive parent only this flag changes and no hook runs; it takes effect when the
    // parent becomes active.
    activeSelf_ = active;
    RefreshActive();
}

void GameObject::RefreshActive() {
    // A root takes its parent state from the scene, so one without a scene, or in a scene that is
    // unloading, is inactive.
    const bool parentActive = transform_.parent_ ? transform_.parent_->owner_->activeInHierarchy_
                                                 : (scene_ && scene_->loaded_ && !scene_->unloading_);
    const bool now = activeSelf_ && parentActive && alive() && !destroyPending_;
    // Descendants depend on this object only through activeInHierarchy_, so when it stays the same
    // the walk can stop here.
    if (now == activeInHierarchy_) {
        return;
    }
    // Set before the hooks run, so that they read the new state and a nested SetActive compares
    // against it.
    activeInHierarchy_ = now;
    Engine& e = Engine::Current();
    // Hooks may destroy this object at once (DestroyImmediate): stop touching it then.
    const auto self = liveness();
    if (now) {
        // Awake may add components and reallocate the vector, so the size and element are read
        // afresh each round. The loop ends early if a hook deactivates the object.
        for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
            Component* c = components_[i].get();
            if (c->destroyPending() || !c->alive()) continue;
            const auto life = c->liveness();
            if (!c->awoken_) {
                // Marked before the call, so a nested refresh from inside Awake can't run it
                // twice.
                c->awoken_ = true;
                e.CallSafely(c, &Component::Awake, "Awake");
                if (!self->alive) return;
            }
            // Awake may have destroyed, disabled or already enabled the component. life->alive
            // comes first because `c` may dangle by now.
            if (life->alive && activeInHierarchy_ && c->enabled_ && !c->onEnableCalled_ && !c->destroyPending())
                e.ComponentEnabled(c);
            if (!self->alive) return;
        }
    } else {
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            // Only components that got their enable call get the matching disable call.
            if (c->onEnableCalled_) e.ComponentDisabled(c);
            if (!self->alive) return;
        }
    }
    // Each child reads this object's current activeInHierarchy_, not `now`, so it follows the
    // latest state if a hook changed it.
    for (size_t i = 0; i < children_.size(); ++i) {
        children_[i]->RefreshActive();
        if (!self->alive) return;
    }
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> c, unsigned updateFlags) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    raw->updateFlags_ = updateFlags;
    // Stored before Awake runs, so hooks can already find the component. On an inactive object
    // this is all that happens, and Awake waits for RefreshActive.
    components_.push_back(std::move(c));
    if (activeInHierarchy_) {
        Engine& e = Engine::Current();
        const auto self = liveness();
        const auto life = raw->liveness();
        raw->awoken_ = true;
        e.CallSafely(raw, &Component::Awake, "Awake");
        if (self->alive && life->alive && activeInHierarchy_ && raw->enabled_ && !raw->onEnableCalled_ &&
            !raw->destroyPending())
            e.ComponentEnabled(raw);
    }
    return raw;
}

void GameObject::ForEachInHierarchy(const std::function<void(GameObject&)>& fn) {
    fn(*this);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->ForEachInHierarchy(fn);
}

void GameObject::SetSceneRecursive(Scene* s) {
    ForEachInHierarchy([s](GameObject& g) { g.scene_ = s; });
}

std::vector<std::unique_ptr<GameObject>>& GameObject::SiblingList() {
    // Returns the list that owns this object. A root must have a scene, since scene_ is
    // dereferenced without a check.
    return transform_.parent_ ? transform_.parent_->owner_->children_ : scene_->roots_;
}

void GameObject::DetachFromParent(std::unique_ptr<GameObject>& out) {
    auto& list = SiblingList();
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == this) {
            // Ownership moves out before the erase, which would otherwise delete this object. If
            // it is not in the list, `out` stays as it was.
            out = std::move(*it);
            list.erase(it);
            break;
        }
    if (transform_.parent_) {
        auto& tc = transform_.parent_->children_;
        tc.erase(std::remove(tc.begin(), tc.end(), &transform_), tc.end());
    }
}

void Destroy(GameObject* object, float delay) {
    if (object) Engine::Current().QueueDestroy(object, delay);
}
void Destroy(Component* component, float delay) {
    if (component) Engine::Current().QueueDestroy(component, delay);
}
void DestroyImmediate(GameObject* object) {
    if (object) Engine::Current().DestroyNow(object);
}
void DestroyImmediate(Component* component) {
    if (component) Engine::Current().DestroyNow(component);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject* root = &object->transform().root().gameObject();
    Scene& persistent = Engine::Current().scenes().persistentScene();
    if (root->scene() == &persistent) return;
    if (root != object) Log::Warning("DontDestroyOnLoad only works for root objects; moving its root '{}'", root->name());
    std::unique_ptr<GameObject> owned;
    root->DetachFromParent(owned);
    // Nothing is moved if the owning list did not hold the root.
    if (!owned) return;
    root->SetSceneRecursive(&persistent);
    persistent.roots_.push_back(std::move(owned));
}

// ---- Component ----

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // On an inactive object only the flag is stored; RefreshActive acts on it later.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyPending()) return;
    Engine& e = Engine::Current();
    if (enabled && !onEnableCalled_) {
        // Happens when a hook enables a later component of the same object before RefreshActive
        // has reached it.
        if (!awoken_) {
            awoken_ = true;
            e.CallSafely(this, &Component::Awake, "Awake");
        }
        // Awake may itself have changed enabled_ or triggered the enable call, so both are checked
        // again.
        if (enabled_ && !onEnableCalled_) e.ComponentEnabled(this);
    } else if (!enabled && onEnableCalled_) {
        e.ComponentDisabled(this);
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && alive();
}

}  // namespace engine
