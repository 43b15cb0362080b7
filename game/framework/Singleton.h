// Single-instance access to scene managers. Managers that derive from Singleton<T> are
// found in the loaded scenes or, failing that, created on first use and kept across scene
// loads. Plain components reached through Singleton<T>::Instance() are only found: a
// missing one logs an error and yields none (an empty one made here would shadow the real one).
// The cache is the running engine's (SingleInstances).
#pragma once

#include <type_traits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/framework/SingleInstances.h"
#include "game/framework/TypeName.h"

namespace tw {

template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance() {
        SingleInstances& instances = SingleInstances::Current();
        if (instances.ShuttingDown<T>()) {
            engine::Log::Warning("[Singleton] Instance '{}' already destroyed. Returning null.", FullTypeName<T>());
            return nullptr;
        }
        if (T* cached = instances.Get<T>()) return cached;
        if (T* found = engine::FindObjectOfType<T>()) {
            instances.Set(found);
            return found;
        }
        if constexpr (std::is_base_of_v<Singleton<T>, T>) {
            engine::GameObject* go = engine::GameObject::Create(FullTypeName<T>() + " (Singleton)");
            T* created = go->AddComponent<T>();
            instances.Set(created);
            engine::DontDestroyOnLoad(go);
            return created;
        } else {
            engine::Log::Error("[Singleton] No active '{}' in the loaded scenes", FullTypeName<T>());
            return nullptr;
        }
    }
    // True when an instance is cached and alive (no search, no creation).
    static bool Exists() {
        engine::Engine* e = engine::Engine::CurrentOrNull();
        return e && SingleInstances::Of(*e).Get<T>() != nullptr;
    }

    void OnApplicationQuit() override { SingleInstances::Current().SetShuttingDown<T>(); }
};

// A manager that makes itself the single instance when it wakes, keeps itself across scene
// loads and removes a later copy of itself (the first one stays). Instance() only looks.
template <class T>
class KeptInstance : public engine::Component {
public:
    static T* Instance() {
        engine::Engine* e = engine::Engine::CurrentOrNull();
        return e ? SingleInstances::Of(*e).Get<T>() : nullptr;
    }

    void Awake() override {
        SingleInstances& instances = SingleInstances::Current();
        T* self = static_cast<T*>(this);
        if (T* first = instances.Get<T>(); first && first != self) {
            engine::DestroyImmediate(&gameObject());
            return;
        }
        instances.Set(self);
        engine::DontDestroyOnLoad(&gameObject());
    }
    void OnDestroy() override {
        if (engine::Engine* e = engine::Engine::CurrentOrNull()) SingleInstances::Of(*e).Forget(static_cast<T*>(this));
    }
};

}  // namespace tw
