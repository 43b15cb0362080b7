// The platform services of one engine: analytics, rewarded ads, attribution, remote configuration (with
// its event logger), crash reporting and local notifications, each an interface with a
// local implementation, plus the wall clock they read and the event log the local ones
// write. Reached through Engine::Service<PlatformServices>() or PlatformServices::Current().
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/services/AdService.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/AttributionService.h"
#include "engine/services/BackgroundJobs.h"
#include "engine/services/CrashReporting.h"
#include "engine/services/EventLog.h"
#include "engine/services/NotificationService.h"
#include "engine/services/RemoteConfigFile.h"
#include "engine/services/RemoteConfigService.h"
#include "engine/services/ServicesSettings.h"
#include "engine/services/WallClock.h"

namespace engine::platform {

class PlatformServices : public EngineService {
public:
    explicit PlatformServices(Engine& engine);
    ~PlatformServices() override;

    // The services of the running engine; nullptr when no engine runs.
    static PlatformServices* Current();
    // The running engine's wall clock, or the device's clock without an engine.
    static const WallClock& Clock();
    static LocalDateTime Now() { return Clock().Now(); }

    AnalyticsService& analytics() { return *analytics_; }
    AdService& ads() { return *ads_; }
    AttributionService& attribution() { return *attribution_; }
    RemoteConfigService& remoteConfig() { return *remoteConfig_; }
    CrashReporting& crashReporting() { return *crashReporting_; }
    NotificationService& notifications() { return *notifications_; }
    const WallClock& clock() const { return **clock_; }
    EventLog& events() { return *events_; }
    BackgroundJobs& jobs() { return *jobs_; }
    const ServicesSettings& settings() const { return settings_; }

    // Settings take effect for the services made after the call: set them first thing.
    // The setters below put another implementation in place (tests); null is ignored.
    // A new remote configuration path also recreates the analytics and remote services.
    void SetSettings(ServicesSettings settings);
    void SetClock(std::shared_ptr<WallClock> clock);
    void SetAnalytics(std::shared_ptr<AnalyticsService> service) {
        if (service) analytics_ = std::move(service);
    }
    void SetAds(std::shared_ptr<AdService> service) {
        if (service) ads_ = std::move(service);
    }
    void SetAttribution(std::shared_ptr<AttributionService> service) {
        if (service) attribution_ = std::move(service);
    }
    void SetRemoteConfig(std::shared_ptr<RemoteConfigService> service) {
        if (service) remoteConfig_ = std::move(service);
    }
    void SetCrashReporting(std::shared_ptr<CrashReporting> service) {
        if (service) crashReporting_ = std::move(service);
    }
    void SetNotifications(std::shared_ptr<NotificationService> service) {
        if (service) notifications_ = std::move(service);
    }

private:
    void MakeRemoteServices();
    std::function<LocalDateTime()> CurrentClock() const;

    std::weak_ptr<MainThreadQueue> mainQueue_;
    ServicesSettings settings_;
    std::shared_ptr<std::shared_ptr<WallClock>> clock_;  // one slot shared with the services
    std::shared_ptr<BackgroundJobs> jobs_;
    std::shared_ptr<EventLog> events_;
    std::shared_ptr<RemoteConfigFile> remoteFile_;
    std::shared_ptr<AnalyticsService> analytics_;
    std::shared_ptr<AttributionService> attribution_;
    std::shared_ptr<AdService> ads_;
    std::shared_ptr<RemoteConfigService> remoteConfig_;
    std::shared_ptr<CrashReporting> crashReporting_;
    std::shared_ptr<NotificationService> notifications_;
};

}  // namespace engine::platform
