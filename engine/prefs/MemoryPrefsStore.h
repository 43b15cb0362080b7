// Preference store that lives only in memory: the default store and the one tests use.
// Also the value table under the SQLite store.
#pragma once

#include "engine/prefs/PrefsStore.h"

#include <map>

namespace engine {

class MemoryPrefsStore : public PrefsStore {
public:
    std::optional<int> GetInt(const std::string& key) const override { return GetAs<int>(key); }
    std::optional<float> GetFloat(const std::string& key) const override { return GetAs<float>(key); }
    std::optional<std::string> GetString(const std::string& key) const override {
        return GetAs<std::string>(key);
    }
    void SetInt(const std::string& key, int value) override { Put(key, value); }
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override { Put(key, value); }
    bool HasKey(const std::string& key) const override { return values_.count(key) != 0; }
    void DeleteKey(const std::string& key) override { Erase(key); }
    void DeleteAll() override;
    void Save() override { dirty_ = false; }
    bool IsDirty() const override { return dirty_; }
    nlohmann::json Dump() const override;
    std::vector<std::string> Keys(const std::string& prefix = {}) const override;

    // Stores a value; false when the key already held exactly this value.
    bool Put(const std::string& key, PrefValue value);
    // Removes a key; false when it was not there.
    bool Erase(const std::string& key);
    const std::map<std::string, PrefValue>& Values() const { return values_; }

private:
    template <class T>
    std::optional<T> GetAs(const std::string& key) const {
        const auto it = values_.find(key);
        if (it == values_.end()) return std::nullopt;
        if (const T* v = std::get_if<T>(&it->second)) return *v;
        return std::nullopt;
    }

    std::map<std::string, PrefValue> values_;
    bool dirty_ = false;
};

}  // namespace engine
