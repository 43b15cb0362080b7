// The one lookup for single instances: the live instance of each type, kept by the running
// engine (a new engine, as in every test, starts with none). Main thread only, no lock.
// Singleton<T> fills it by finding or creating; KeptInstance<T> by registering itself.
#pragma once

#include <typeindex>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace tw {

class SingleInstances : public engine::EngineService {
public:
    explicit SingleInstances(engine::Engine&) {}
    static SingleInstances& Of(engine::Engine& engine) { return engine.Service<SingleInstances>(); }
    static SingleInstances& Current() { return Of(engine::Engine::Current()); }

    // The cached instance of T while it lives, else none (no search, no creation).
    template <class T>
    T* Get() const {
        auto it = entries_.find(typeid(T));
        return it == entries_.end() ? nullptr : static_cast<T*>(it->second.instance.get());
    }
    template <class T>
    void Set(T* instance) {
        entries_[typeid(T)].instance = engine::Ref<engine::Component>(instance);
    }
    // Forgets `instance` if it is the one cached for T.
    template <class T>
    void Forget(const T* instance) {
        auto it = entries_.find(typeid(T));
        if (it != entries_.end() && it->second.instance.get() == instance) it->second.instance.Reset();
    }
    // Set once the application quits; the lookups of T answer none from then on.
    template <class T>
    bool ShuttingDown() const {
        auto it = entries_.find(typeid(T));
        return it != entries_.end() && it->second.shuttingDown;
    }
    template <class T>
    void SetShuttingDown() {
        entries_[typeid(T)].shuttingDown = true;
    }

private:
    struct Entry {
        engine::Ref<engine::Component> instance;
        bool shuttingDown = false;
    };
    std::unordered_map<std::type_index, Entry> entries_;
};

}  // namespace tw
