// The key-value preference store the game keeps its progress in (int, float, string).
// A key holds one type: reading it as another type gives the caller's default.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <variant>
#include <vector>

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
    // After a failed save the changes wait for the next explicit Save (a save point) rather
    // than being tried again at every frame's end.
    virtual bool IsHeldForSavePoint() const { return false; }
    // Every key and value as one JSON object, sorted by key. Text that is not UTF-8 is
    // given with its odd bytes escaped ("\\xFF"), so the dump is always valid JSON.
    virtual nlohmann::json Dump() const = 0;
    // The keys that start with prefix, sorted.
    virtual std::vector<std::string> Keys(const std::string& prefix = {}) const = 0;

protected:
    // Shared by the stores: refuses (and logs) a float that cannot be stored.
    static bool IsStorableFloat(const std::string& key, float value);
    // A float as the shortest JSON number that reads back as the same float.
    static nlohmann::json FloatToJson(float value);
    // Text as a JSON string: unchanged when it is UTF-8, else each byte that does not
    // belong to a well-formed sequence written as "\\xNN".
    static nlohmann::json TextToJson(const std::string& text);
};

}  // namespace engine
