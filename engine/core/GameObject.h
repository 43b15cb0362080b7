// A scene object: name, tag, layer, active flag, a transform, its components and its
// children (which it owns). Create with GameObject::Create; destroy with engine::Destroy.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
public:
    // Creates an object in the active scene (or under `parent`).
    static GameObject* Create(const std::string& name = "GameObject", Transform* parent = nullptr);
    // Creates a root object in the given scene (nullptr: as Create).
    static GameObject* CreateInScene(const std::string& name, Scene* scene);
    // Finds an active object by name (or "a/b" path from a root) in the loaded scenes.
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    void SetLayerRecursively(int layer);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Walks this object and its descendants, depth first, in sibling order.
    void ForEachInHierarchy(const std::function<void(GameObject&)>& fn);

private:
    friend class Engine;
    friend class Scene;
    friend class SceneManager;
    friend class Transform;
    friend class Component;
    friend void DontDestroyOnLoad(GameObject*);
    GameObject(std::string name, Scene* scene);

    Component* AttachComponent(std::unique_ptr<Component> c, unsigned updateFlags);
    void RefreshActive();  // recompute activeInHierarchy down the tree, running hooks
    void SetSceneRecursive(Scene* s);
    std::vector<std::unique_ptr<GameObject>>& SiblingList();
    void DetachFromParent(std::unique_ptr<GameObject>& out);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    Scene* scene_ = nullptr;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    // The object's one kept component (see KeptOnObject below): the first one added, while
    // keptKnown_; once it was removed, lookups search again.
    Component* kept_ = nullptr;
    bool keptKnown_ = true;
    std::vector<std::unique_ptr<GameObject>> children_;
};

// Deferred destruction at the end of the frame (or after `delay` seconds of game time).
void Destroy(GameObject* object, float delay = 0.0f);
void Destroy(Component* component, float delay = 0.0f);
// Immediate destruction: hooks run and memory goes now.
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);
// Moves a root object (and its tree) to the scene that survives scene loads.
void DontDestroyOnLoad(GameObject* object);

// A component class that declares `using KeptOnObject = itself;` is kept in a slot of its
// object when added, so GetComponent for it costs no search (the UI layout asks every object of
// every canvas for its rectangle each frame). One such class per object, at most.
template <class T>
constexpr bool IsKeptOnObject() {
    if constexpr (requires { typename T::KeptOnObject; })
        return std::is_same_v<T, typename T::KeptOnObject>;
    else
        return false;
}

// True when T declares its own version of the hook (so the engine must visit it per frame).
#define TW_OVERRIDES(T, hook) (!std::is_same_v<decltype(&T::hook), decltype(&::engine::Component::hook)>)

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    unsigned flags = kUpdateNone;
    if constexpr (TW_OVERRIDES(T, Update)) flags |= kUpdateFrame;
    if constexpr (TW_OVERRIDES(T, FixedUpdate)) flags |= kUpdateFixed;
    if constexpr (TW_OVERRIDES(T, LateUpdate)) flags |= kUpdateLate;
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    if constexpr (IsKeptOnObject<T>())
        if (!kept_ && keptKnown_) kept_ = raw;
    AttachComponent(std::move(c), flags);
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    if constexpr (IsKeptOnObject<T>()) {
        if (keptKnown_) {
            if (!kept_) return nullptr;
            if (!kept_->destroyPending()) return static_cast<T*>(kept_);
        }
    }
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending()) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
        if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (auto& ch : children_)
        for (auto* t : ch->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
