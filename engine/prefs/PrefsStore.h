// The key-value preference store the game keeps its progress in (int, float, string).
// A key holds one type: reading it as another type gives the caller's default.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <variant>

namespace engine {

using PrefValue = std::variant<int, float, std::string>;

class PrefsStore {
public:
    virtual ~PrefsStore();

    virtual std::optional<int> GetInt(const std::string& key) const = 0;
    virtual std::optional<float> GetFloat(const std::string& key) const = 0;
    virtual std::optional<std::string> GetString(const std::string& key) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;  // non-finite values are refused
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // Commits every change since the last save at once.
    virtual void Save() = 0;
    virtual bool IsDirty() const = 0;
    // Every key and value as one JSON object, sorted by key.
    virtual nlohmann::json Dump() const = 0;

protected:
    // Shared by the stores: refuses (and logs) a float that cannot be stored.
    static bool IsStorableFloat(const std::string& key, float value);
    // A float as the shortest JSON number that reads back as the same float.
    static nlohmann::json FloatToJson(float value);
};

}  // namespace engine
