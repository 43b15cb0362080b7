#include "engine/prefs/MemoryPrefsStore.h"

namespace engine {

void MemoryPrefsStore::SetFloat(const std::string& key, float value) {
    if (IsStorableFloat(key, value)) Put(key, value);
}

void MemoryPrefsStore::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

nlohmann::json MemoryPrefsStore::Dump() const {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value))
            out[key] = *i;
        else if (const float* f = std::get_if<float>(&value))
            out[key] = FloatToJson(*f);
        else
            out[key] = std::get<std::string>(value);
    }
    return out;
}

bool MemoryPrefsStore::Put(const std::string& key, PrefValue value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (it->second == value) return false;
        it->second = std::move(value);
    } else {
        values_.emplace(key, std::move(value));
    }
    dirty_ = true;
    return true;
}

bool MemoryPrefsStore::Erase(const std::string& key) {
    if (values_.erase(key) == 0) return false;
    dirty_ = true;
    return true;
}

}  // namespace engine
