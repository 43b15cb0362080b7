// The analytics service on this device: events go to the event log; the remote values are
// the "analytics" section of the remote configuration file, read off the main thread.
#pragma once

#include <map>
#include <memory>

#include "engine/core/MainThreadQueue.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/BackgroundJobs.h"
#include "engine/services/EventLog.h"
#include "engine/services/RemoteConfigFile.h"

namespace engine::platform {

class LocalAnalyticsService : public AnalyticsService,
                              public std::enable_shared_from_this<LocalAnalyticsService> {
public:
    LocalAnalyticsService(std::shared_ptr<EventLog> log, std::shared_ptr<RemoteConfigFile> file,
                          std::shared_ptr<BackgroundJobs> jobs, std::weak_ptr<MainThreadQueue> mainQueue);

    void Initialize() override;
    bool IsInitialized() const override { return initialized_; }
    void AddProgressionEvent(ProgressionStatus status, const std::string& part1, const std::string& part2,
                             const std::string& part3) override;
    void AddDesignEvent(const std::string& eventId) override;
    bool IsRemoteConfigsReady() const override { return ready_; }
    std::string GetRemoteConfigsValueAsString(const std::string& key,
                                              const std::string& defaultValue) const override;

private:
    std::shared_ptr<EventLog> log_;
    std::shared_ptr<RemoteConfigFile> file_;
    std::shared_ptr<BackgroundJobs> jobs_;
    std::weak_ptr<MainThreadQueue> mainQueue_;
    bool initialized_ = false;
    bool ready_ = false;
    std::map<std::string, std::string> values_;
};

}  // namespace engine::platform
