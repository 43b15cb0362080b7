/*
 * Forwards static calls to one process-wide store, filling in the caller's default when the store
 * has no value of the asked type. The store in use is held by a shared pointer that can be swapped
 * at any time, and is an in-memory store until then.
 */
#include "engine/prefs/Prefs.h"

#include "engine/prefs/MemoryPrefsStore.h"

namespace engine {

std::shared_ptr<PrefsStore>& Prefs::Current() {
    // Built on first call, so it is ready even for code that runs during static initialization.
    static std::shared_ptr<PrefsStore> store = std::make_shared<MemoryPrefsStore>();
    return store;
}

void Prefs::Use(std::shared_ptr<PrefsStore> store) {
    Current() = store ? std::move(store) : std::make_shared<MemoryPrefsStore>();
}

PrefsStore& Prefs::Store() {
    // The reference does not keep the store alive; fetch it anew after Use.
    return *Current();
}

int Prefs::GetInt(const std::string& key, int defaultValue) {
    return Store().GetInt(key).value_or(defaultValue);
}

float Prefs::GetFloat(const std::string& key, float defaultValue) {
    return Store().GetFloat(key).value_or(defaultValue);
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    if (auto v = Store().GetString(key)) return std::move(*v);
    return defaultValue;
}

void Prefs::SetInt(const std::string& key, int value) {
    Store().SetInt(key, value);
}
void Prefs::SetFloat(const std::string& key, float value) {
    Store().SetFloat(key, value);
}
void Prefs::SetString(const std::string& key, const std::string& value) {
    Store().SetString(key, value);
}
bool Prefs::HasKey(const std::string& key) {
    return Store().HasKey(key);
}
std::vector<std::string> Prefs::Keys(const std::string& prefix) {
    return Store().Keys(prefix);
}
void Prefs::DeleteKey(const std::string& key) {
    Store().DeleteKey(key);
}
void Prefs::DeleteAll() {
    Store().DeleteAll();
}
void Prefs::Save() {
    Store().Save();
}

void Prefs::SaveIfDirty() {
    PrefsStore& store = Store();
    // A held store is skipped here, while an explicit Save still reaches it.
    if (store.IsDirty() && !store.IsHeldForSavePoint()) store.Save();
}

}  // namespace engine
