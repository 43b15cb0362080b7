// The preference facade the game calls everywhere. Reads and writes go to the store in use
// (an in-memory store until the game picks its SQLite file); a key read as the wrong type
// gives the default.
#pragma once

#include "engine/prefs/PrefsStore.h"

#include <memory>
#include <string>

namespace engine {

class Prefs {
public:
    static void Use(std::shared_ptr<PrefsStore> store);  // nullptr: back to a fresh memory store
    static PrefsStore& Store();

    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    // The stored keys that start with prefix, sorted.
    static std::vector<std::string> Keys(const std::string& prefix = {});
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save();
    // Called by the engine at the end of every frame and on pause and quit; after a failed
    // save it waits for the next Save.
    static void SaveIfDirty();

private:
    static std::shared_ptr<PrefsStore>& Current();
};

}  // namespace engine
