// Single-instance access to scene managers. Managers that derive from Singleton<T> are
// found in the loaded scenes or, failing that, created on first use and kept across scene
// loads. Plain components reached through Singleton<T>::Instance() are only found: a
// missing one logs an error and yields none (an empty stand-in would shadow the real one).
#pragma once

#include <mutex>
#include <type_traits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/framework/TypeName.h"

namespace tw {

template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance() {
        if (m_ShuttingDown) {
            engine::Log::Warning("[Singleton] Instance '{}' already destroyed. Returning null.", FullTypeName<T>());
            return nullptr;
        }
        std::lock_guard lock(m_Lock);
        if (T* cached = m_Instance.get()) return cached;
        m_Instance = engine::FindObjectOfType<T>();
        if (m_Instance) return m_Instance.get();
        if constexpr (std::is_base_of_v<Singleton<T>, T>) {
            engine::GameObject* go = engine::GameObject::Create(FullTypeName<T>() + " (Singleton)");
            m_Instance = go->AddComponent<T>();
            engine::DontDestroyOnLoad(go);
            return m_Instance.get();
        } else {
            engine::Log::Error("[Singleton] No active '{}' in the loaded scenes", FullTypeName<T>());
            return nullptr;
        }
    }
    // True when an instance is cached and alive (no search, no creation).
    static bool Exists() { return static_cast<bool>(m_Instance); }
    // Tests start every run from a clean state.
    static void ResetForTests() {
        m_ShuttingDown = false;
        m_Instance.Reset();
    }

    void OnApplicationQuit() override { m_ShuttingDown = true; }

private:
    static inline bool m_ShuttingDown = false;
    static inline std::mutex m_Lock;
    static inline engine::Ref<T> m_Instance;
};

}  // namespace tw
