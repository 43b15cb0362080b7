/*
 * Turns the JSON file into two string maps and keeps the outcome, a failure included, for the life
 * of the object. Read fills the cache, and the two Take methods then hand out its warnings, all
 * three under one mutex. Parse touches no members, so it also works on text that came from
 * elsewhere.
 */
#include "engine/services/RemoteConfigFile.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "engine/assets/Assets.h"

namespace engine::platform {

namespace {

// Fails only when the section is present and not an object; an absent or null section succeeds and
// leaves `out` as it was.
bool ReadSection(const nlohmann::json& root, const char* name, std::map<std::string, std::string>& out,
                 std::string& problem, std::vector<std::string>& warnings) {
    const auto it = root.find(name);
    if (it == root.end() || it->is_null()) return true;
    if (!it->is_object()) {
        problem = std::string("\"") + name + "\" is not an object";
        return false;
    }
    for (const auto& [key, value] : it->items()) {
        // A string is taken without its quotes, which dump() would keep; dump() suits numbers and
        // booleans, so 1 becomes "1" and true becomes "true".
        if (value.is_string())
            out[key] = value.get<std::string>();
        else if (value.is_number() || value.is_boolean())
            out[key] = value.dump();
        else
            warnings.push_back("Remote value \"" + key + "\" in \"" + name + "\" is " +
                               (value.is_null() ? "null" : value.is_array() ? "an array" : "an object") +
                               ", not a value; the game uses its default");
    }
    return true;
}

}  // namespace

RemoteConfigFile::RemoteConfigFile(std::string path)
    : path_(path.empty() ? DefaultPath() : std::move(path)) {}

std::string RemoteConfigFile::DefaultPath() {
    // An exception here would escape the constructor. The fallback path lets the object be made,
    // and a missing file then shows up as the warning from Read.
    try {
        return Assets::ResolvePath("remote/remote_config.json");
    } catch (const std::exception&) {
        return Assets::Root() + "/remote/remote_config.json";
    }
}

RemoteConfigData RemoteConfigFile::Read() {
    // Held through the file access, so threads racing for the first read wait and get the same
    // values.
    std::lock_guard lock(mutex_);
    if (data_) return *data_;
    const std::string& path = path_;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        RemoteConfigData missing;
        missing.warning =
            "Remote configuration file " + path + " could not be read; using the built-in defaults";
        // The failure is cached as well: a file that appears later is not picked up by this
        // object.
        data_ = missing;
        return missing;
    }
    std::ostringstream text;
    text << in.rdbuf();
    data_ = Parse(text.str(), path);
    return *data_;
}

std::vector<std::string> RemoteConfigFile::TakeValueWarnings() {
    std::lock_guard lock(mutex_);
    // Before the first read the flag stays unset, so an early call does not use up the warnings.
    if (!data_ || valueWarningsTaken_) return {};
    valueWarningsTaken_ = true;
    return data_->valueWarnings;
}

std::optional<std::string> RemoteConfigFile::TakeWarning() {
    std::lock_guard lock(mutex_);
    if (!data_ || warningTaken_ || data_->warning.empty()) return std::nullopt;
    warningTaken_ = true;
    return data_->warning;
}

RemoteConfigData RemoteConfigFile::Parse(const std::string& text, const std::string& pathForMessages) {
    RemoteConfigData data;
    // Starts from empty data, so one bad section discards the other: a good "analytics" beside a
    // "remote_config" array yields no values at all.
    const auto fail = [&](const std::string& why) {
        RemoteConfigData bad;
        bad.warning = "Remote configuration file " + pathForMessages + " is malformed (" + why +
                      "); using the built-in defaults";
        return bad;
    };
    // The last argument turns parse exceptions off; bad text gives a discarded value instead.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) return fail("not valid JSON");
    if (!root.is_object()) return fail("the top level is not an object");
    std::string problem;
    if (!ReadSection(root, kAnalyticsSection, data.analytics, problem, data.valueWarnings)) return fail(problem);
    if (!ReadSection(root, kRemoteConfigSection, data.remoteConfig, problem, data.valueWarnings))
        return fail(problem);
    return data;
}

}  // namespace engine::platform
