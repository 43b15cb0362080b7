// Designers' settings assets: JSON files under <root>/resources, loaded by resource path
// ("Ingame/LevelsData" -> <root>/resources/Ingame/LevelsData.json) or by registered type,
// read into TW_FIELDS structs and cached for the process.
#pragma once

#include "engine/assets/AssetError.h"
#include "engine/assets/JsonFields.h"

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace engine {

class Assets {
public:
    // Default root: $TW_ASSETS, else <executable dir>/../assets or <executable dir>/assets when
    // there, else the source tree's assets folder. An empty path goes back to that default.
    // Loads read under this folder from now on; earlier misses are tried again.
    static void SetRoot(const std::string& path);
    static std::string Root();

    // Absolute path of a file under the root; an absolute path or one leaving the root throws.
    static std::string ResolvePath(const std::string& relative);
    static std::string ReadText(const std::string& relative);
    // Every .json under resources/ as a resource path ("Ingame/LevelsData"), sorted.
    static std::vector<std::string> ListResources();
    // The file of a resource path as errors name it ("assets/resources/Ingame/LevelsData.json").
    static std::string ResourceDisplayPath(const std::string& resourcePath);

    // Throws AssetError naming the file when it is missing, malformed or has a bad value.
    template <class T>
    static const T& Load(const std::string& resourcePath);
    // As Load, but logs the error (once per type and path) and returns nullptr.
    template <class T>
    static const T* TryLoad(const std::string& resourcePath);

    template <class T>
    static void RegisterType(const std::string& resourcePath) {
        Register(typeid(T), resourcePath);
    }
    template <class T>
    static const T& LoadByType() {
        return Load<T>(RegisteredPath(typeid(T)));
    }

    // Drops every loaded asset (references from Load become invalid); registrations stay.
    static void ClearCache();

private:
    static std::string ResourceFile(const std::string& resourcePath);
    static std::string DisplayPath(const std::string& file);
    static std::string ReadFile(const std::string& file);
    static nlohmann::json ParseFile(const std::string& file);
    static const void* FindCached(std::type_index type, const std::string& file);
    static const void* Insert(std::type_index type, const std::string& file,
                              std::shared_ptr<const void> value);
    static bool HasFailed(std::type_index type, const std::string& resourcePath);
    static void ReportFailure(std::type_index type, const std::string& resourcePath,
                              const std::string& error);
    static void Register(const std::type_info& type, const std::string& resourcePath);
    static std::string RegisteredPath(const std::type_info& type);
};

template <class T>
const T& Assets::Load(const std::string& resourcePath) {
    const std::string file = ResourceFile(resourcePath);
    if (const void* cached = FindCached(typeid(T), file)) return *static_cast<const T*>(cached);
    const nlohmann::json j = ParseFile(file);
    if constexpr (HasJsonFields<T> && !HasFromJson<T>) {
        // A settings asset is an object; a top-level null would silently give all defaults.
        if (!j.is_object())
            throw AssetError(DisplayPath(file) + ": expected a JSON object, found " + JsonReadContext::Describe(j));
    }
    auto value = std::make_shared<T>();
    JsonRead(j, *value, DisplayPath(file));
    return *static_cast<const T*>(Insert(typeid(T), file, std::move(value)));
}

template <class T>
const T* Assets::TryLoad(const std::string& resourcePath) {
    if (HasFailed(typeid(T), resourcePath)) return nullptr;
    try {
        return &Load<T>(resourcePath);
    } catch (const AssetError& e) {
        ReportFailure(typeid(T), resourcePath, e.what());
        return nullptr;
    }
}

}  // namespace engine
