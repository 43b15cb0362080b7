// Settings assets: ResourceAsset<T> loads one by resource path on first use;
// SingletonScriptableObject<T> reaches the one asset of a type (registered with its path).
// Both keep the asset for the process. A load that finds nothing is tried again next time.
#pragma once

#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "game/framework/TypeName.h"

namespace tw {

namespace detail {
// Assets are cached as mutable objects; some settings are adjusted at run time (remote
// values, look-up tables built on first use).
template <class T>
T* LoadMutable(const std::string& path) {
    const T* a = engine::Assets::TryLoad<T>(path);
    return const_cast<T*>(a);
}
}  // namespace detail

template <class T>
class ResourceAsset {
public:
    explicit ResourceAsset(std::string resourcePath) : path(std::move(resourcePath)) {}
    ResourceAsset(const std::string& resourcePath, const std::string& name) : path(resourcePath + name) {}

    T* Value() {
        if (!asset) asset = detail::LoadMutable<T>(path);
        return asset;
    }
    T* operator->() { return Value(); }

    std::string path;
    T* asset = nullptr;
};

template <class T>
class SingletonScriptableObject {
public:
    static T* Instance() {
        if (_instance) return _instance;
        const std::string& path = Path();
        if (path.empty()) {
            engine::Log::Error("There are no objects of type {}", FullTypeName<T>());
            return nullptr;
        }
        _instance = detail::LoadMutable<T>(path);
        if (!_instance) engine::Log::Error("There are no objects of type {}", FullTypeName<T>());
        return _instance;
    }
    // Where the one asset of this type lives (set once at start-up by the owning module).
    static void SetPath(std::string p) {
        Path() = std::move(p);
        _instance = nullptr;
    }
    static void ResetForTests() { _instance = nullptr; }

private:
    static std::string& Path() {
        static std::string p;
        return p;
    }
    static inline T* _instance = nullptr;
};

}  // namespace tw
