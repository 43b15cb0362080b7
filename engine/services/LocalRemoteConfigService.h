// The remote-configuration service on this device: the "fetch" reads the "remote_config"
// section of the remote configuration file on a worker thread; the generic events go to
// the event log. Tests can make the dependency check or the fetch fail.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <optional>

#include "engine/core/MainThreadQueue.h"
#include "engine/services/BackgroundJobs.h"
#include "engine/services/EventLog.h"
#include "engine/services/RemoteConfigFile.h"
#include "engine/services/RemoteConfigService.h"

namespace engine::platform {

class LocalRemoteConfigService : public RemoteConfigService,
                                 public std::enable_shared_from_this<LocalRemoteConfigService> {
public:
    LocalRemoteConfigService(std::shared_ptr<EventLog> log, std::shared_ptr<RemoteConfigFile> file,
                             std::shared_ptr<BackgroundJobs> jobs, std::weak_ptr<MainThreadQueue> mainQueue,
                             std::function<LocalDateTime()> now);

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) override;
    void SetDefaultsAsync(std::map<std::string, std::string> defaults, std::function<void()> done) override;
    void FetchAsync(std::chrono::seconds cacheExpiration,
                    std::function<void(const FetchTask&)> done) override;
    void ActivateAsync(std::function<void()> done) override;
    FetchStatus LastFetchStatus() const override;
    std::string LastFetchTime() const override;
    std::string GetString(const std::string& key) const override;
    bool GetBool(const std::string& key) const override;
    void LogEvent(const std::string& name, const nlohmann::ordered_json& parameters) override;

    // What the dependency check reports (Available unless a test says otherwise).
    void SetDependencyStatus(DependencyStatus status);
    // Makes every fetch end unsuccessfully.
    void SetFetchFails(bool fails);

    // "true"/"1" -> true, "false"/"0" -> false (any case, spaces around); else nothing.
    static std::optional<bool> ParseBool(const std::string& text);

private:
    void PostToMain(std::function<void()> fn) const;

    std::shared_ptr<EventLog> log_;
    std::shared_ptr<RemoteConfigFile> file_;
    std::shared_ptr<BackgroundJobs> jobs_;
    std::weak_ptr<MainThreadQueue> mainQueue_;
    std::function<LocalDateTime()> now_;

    mutable std::mutex mutex_;
    mutable std::set<std::string> warnedKeys_;  // wrong-typed values are reported once
    DependencyStatus dependencyStatus_ = DependencyStatus::Available;
    bool fetchFails_ = false;
    std::map<std::string, std::string> defaults_, fetched_, active_;
    FetchStatus lastFetchStatus_ = FetchStatus::Pending;
    std::string lastFetchTime_;
};

}  // namespace engine::platform
