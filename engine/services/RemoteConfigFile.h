// The local stand-in for the configuration the remote services fetch: one JSON file with a
// section per service, each a flat object of key -> value:
//     { "analytics": { "bonus_wheel": "1" }, "remote_config": { "is_review_phase_android": "false" } }
// Values are kept as text, as the services hand them out (a number or true/false is taken
// as its JSON text; objects, arrays and null are skipped, each with a warning naming it). A missing or malformed file
// yields no values, so every reader falls back to its defaults, with one warning.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace engine::platform {

struct RemoteConfigData {
    std::map<std::string, std::string> analytics;
    std::map<std::string, std::string> remoteConfig;
    std::string warning;  // why the file gave no values (empty when it was read)
    std::vector<std::string> valueWarnings;  // one per value skipped for its type, naming the key
};

class RemoteConfigFile {
public:
    static constexpr const char* kAnalyticsSection = "analytics";
    static constexpr const char* kRemoteConfigSection = "remote_config";

    // path: the file; empty means the shipped one (assets/remote/remote_config.json).
    // Made on the main thread (the path is resolved here).
    explicit RemoteConfigFile(std::string path = {});
    const std::string& path() const { return path_; }

    // Reads the file on the first call (any thread) and gives the same values afterwards.
    RemoteConfigData Read();
    // The warning of the read, handed out once (log it on the main thread).
    std::optional<std::string> TakeWarning();
    // The warnings about skipped values, handed out once.
    std::vector<std::string> TakeValueWarnings();

    static RemoteConfigData Parse(const std::string& text, const std::string& pathForMessages);
    static std::string DefaultPath();

private:
    std::string path_;
    std::mutex mutex_;
    std::optional<RemoteConfigData> data_;
    bool warningTaken_ = false;
    bool valueWarningsTaken_ = false;
};

}  // namespace engine::platform
