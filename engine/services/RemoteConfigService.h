// The remote-configuration service (with its generic event logger): a dependency check
// whose continuation runs on a worker thread, in-app defaults, fetch and activate. Every
// completion callback other than the dependency check's runs on the main thread.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace engine::platform {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailableOther
};
enum class FetchStatus { Success, Failure, Pending };
const char* DependencyStatusName(DependencyStatus status);
const char* FetchStatusName(FetchStatus status);

struct FetchTask {
    bool isCompleted = false;
};

class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;

    // `continuation` runs on a worker thread; it may call this service only.
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) = 0;
    // Any thread; `done` runs on the main thread.
    virtual void SetDefaultsAsync(std::map<std::string, std::string> defaults,
                                  std::function<void()> done) = 0;
    // Any thread; `done` runs on the main thread. A zero cache age always asks the server.
    virtual void FetchAsync(std::chrono::seconds cacheExpiration,
                            std::function<void(const FetchTask&)> done) = 0;
    // Makes the last fetched values the active ones; `done` runs on the main thread.
    virtual void ActivateAsync(std::function<void()> done) = 0;

    virtual FetchStatus LastFetchStatus() const = 0;
    virtual std::string LastFetchTime() const = 0;

    // The active value of `key`, else its in-app default, else empty.
    virtual std::string GetString(const std::string& key) const = 0;
    // As text: "true"/"1" and "false"/"0" (any case, around spaces); other text gives the
    // in-app default read the same way, else false.
    virtual bool GetBool(const std::string& key) const = 0;

    // The generic event logger of the service.
    virtual void LogEvent(const std::string& name, const nlohmann::ordered_json& parameters) = 0;
};

}  // namespace engine::platform
