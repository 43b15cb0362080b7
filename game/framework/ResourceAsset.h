// Settings assets. The shipped assets are the engine's read-only cache (engine::Assets):
// ResourceAsset<T> reads one by resource path, SingletonScriptableObject<T> the one asset of
// a type (at T::ResourcePath). A load that finds nothing is tried again next time.
// Settings the game adjusts while it runs are changed in an explicit copy, Mutable(): the
// running engine keeps it (SettingsCopies), every later read sees it, and a new engine
// (a new run, a new test) starts again from the shipped asset.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/framework/TypeName.h"

namespace tw {

// The running engine's copies of settings assets, by type and resource path.
class SettingsCopies : public engine::EngineService {
public:
    explicit SettingsCopies(engine::Engine&) {}

    template <class T>
    T* Find(const std::string& path) const {
        auto it = copies_.find({typeid(T), path});
        return it == copies_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T>
    T& Put(const std::string& path, std::shared_ptr<T> copy) {
        T& ref = *copy;
        copies_[{typeid(T), path}] = std::move(copy);
        return ref;
    }
    template <class T>
    void Drop(const std::string& path) {
        copies_.erase({typeid(T), path});
    }

private:
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> copies_;
};

namespace detail {
template <class T>
const T* ReadSettings(const std::string& path) {
    if (engine::Engine* e = engine::Engine::CurrentOrNull())
        if (const SettingsCopies* copies = e->FindService<SettingsCopies>())
            if (const T* copy = copies->Find<T>(path)) return copy;
    return engine::Assets::TryLoad<T>(path);
}
template <class T>
T* MutableSettings(const std::string& path) {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    if (!e) {
        engine::Log::Error("Settings '{}' can only be changed while the game runs", path);
        return nullptr;
    }
    SettingsCopies& copies = e->Service<SettingsCopies>();
    if (T* copy = copies.Find<T>(path)) return copy;
    const T* shipped = engine::Assets::TryLoad<T>(path);
    return shipped ? &copies.Put<T>(path, std::make_shared<T>(*shipped)) : nullptr;
}
}  // namespace detail

template <class T>
class ResourceAsset {
public:
    explicit ResourceAsset(std::string resourcePath) : path(std::move(resourcePath)) {}
    ResourceAsset(const std::string& resourcePath, const std::string& name) : path(resourcePath + name) {}

    const T* Value() const { return detail::ReadSettings<T>(path); }
    const T* operator->() const { return Value(); }
    // The running game's own copy, for the settings it adjusts.
    T* Mutable() const { return detail::MutableSettings<T>(path); }
    // Reads and changes go to `settings` instead while the current engine runs (tools and
    // tests that bring their own data; the caller keeps `settings` alive that long).
    void Use(T& settings) const {
        engine::Engine::Current().Service<SettingsCopies>().Put<T>(path, std::shared_ptr<T>(std::shared_ptr<T>(), &settings));
    }
    // Back to the shipped asset for the current engine (its copy, if any, is dropped).
    void UseShipped() const {
        if (engine::Engine* e = engine::Engine::CurrentOrNull())
            if (SettingsCopies* copies = e->FindService<SettingsCopies>()) copies->Drop<T>(path);
    }

    std::string path;
};

template <class T>
concept HasResourcePath = requires { std::string(T::ResourcePath); };

template <class T>
class SingletonScriptableObject {
public:
    static const T* Instance() {
        const T* asset = nullptr;
        if constexpr (HasResourcePath<T>) asset = detail::ReadSettings<T>(T::ResourcePath);
        if (!asset) engine::Log::Error("There are no objects of type {}", FullTypeName<T>());
        return asset;
    }
    // The running game's own copy, for the settings it adjusts.
    static T* Mutable() {
        T* asset = nullptr;
        if constexpr (HasResourcePath<T>) asset = detail::MutableSettings<T>(T::ResourcePath);
        if (!asset) engine::Log::Error("There are no objects of type {}", FullTypeName<T>());
        return asset;
    }
};

}  // namespace tw
