/*
 * Keeps preferences in a sorted map and sets a dirty flag when a call really changes something, so
 * writing the same value again or deleting a missing key asks for no save.
 */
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
        nlohmann::json& slot = out[TextToJson(key).get<std::string>()];
        if (const int* i = std::get_if<int>(&value))
            slot = *i;
        else if (const float* f = std::get_if<float>(&value))
            slot = FloatToJson(*f);
        else
            slot = TextToJson(std::get<std::string>(value));
    }
    return out;
}

std::vector<std::string> MemoryPrefsStore::Keys(const std::string& prefix) const {
    std::vector<std::string> out;
    // Keys are sorted, so those sharing a prefix form one run that starts at lower_bound; an empty
    // prefix matches every key.
    for (auto it = values_.lower_bound(prefix); it != values_.end() && it->first.compare(0, prefix.size(), prefix) == 0;
         ++it)
        out.push_back(it->first);
    return out;
}

bool MemoryPrefsStore::Put(const std::string& key, PrefValue value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        // Variant equality compares the held type too: float 1.0 over int 1 is a change, and the
        // key then reads as a float.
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
