/*
 * Builds one engine's local services and swaps parts of them at run time. The constructor makes
 * the clock slot, the job runner and the event log first, because the services made after them
 * take these as arguments. Analytics and remote configuration are always made as a pair, sharing
 * one RemoteConfigFile and so one read of it. New settings rebuild only the services whose own
 * value changed.
 */
#include "engine/services/PlatformServices.h"

#include "engine/services/LocalAdService.h"
#include "engine/services/LocalAnalyticsService.h"
#include "engine/services/LocalAttributionService.h"
#include "engine/services/LocalCrashReporting.h"
#include "engine/services/LocalNotificationService.h"
#include "engine/services/LocalRemoteConfigService.h"
#include "engine/services/WallClock.h"

namespace engine::platform {

PlatformServices::PlatformServices(Engine& engine)
    : mainQueue_(engine.mainThreadQueue()),
      clock_(std::make_shared<std::shared_ptr<WallClock>>(std::make_shared<SystemWallClock>())),
      jobs_(std::make_shared<BackgroundJobs>()) {
    events_ = std::make_shared<EventLog>(CurrentClock());
    attribution_ = std::make_shared<LocalAttributionService>(events_);
    crashReporting_ = std::make_shared<LocalCrashReporting>();
    notifications_ = std::make_shared<LocalNotificationService>();
    ads_ = std::make_shared<LocalAdService>();
    MakeRemoteServices();
}

PlatformServices::~PlatformServices() {
    // Jobs use the services: they finish before anything goes.
    jobs_->WaitAll();
}

PlatformServices* PlatformServices::Current() {
    Engine* e = Engine::CurrentOrNull();
    return e ? &e->Service<PlatformServices>() : nullptr;
}

const WallClock& PlatformServices::Clock() {
    if (PlatformServices* s = Current()) return s->clock();
    // Made on the first call without an engine and kept until the process ends, so the returned
    // reference stays valid.
    static const SystemWallClock device;
    return device;
}

// A new file object starts with nothing read, so both services see the new path's contents.
void PlatformServices::MakeRemoteServices() {
    remoteFile_ = std::make_shared<RemoteConfigFile>(settings_.remoteConfigFile);
    analytics_ = std::make_shared<LocalAnalyticsService>(events_, remoteFile_, jobs_, mainQueue_);
    remoteConfig_ =
        std::make_shared<LocalRemoteConfigService>(events_, remoteFile_, jobs_, mainQueue_, CurrentClock());
}

void PlatformServices::SetSettings(ServicesSettings settings) {
    // Both comparisons need the old values, so they come before the move overwrites settings_.
    const bool newFile = settings.remoteConfigFile != settings_.remoteConfigFile;
    const bool newAdMode = settings.rewardedAdMode != settings_.rewardedAdMode;
    settings_ = std::move(settings);
    if (newAdMode) ads_ = std::make_shared<LocalAdService>(ParseLocalAdMode(settings_.rewardedAdMode));
    if (newFile) MakeRemoteServices();
}

void PlatformServices::SetClock(std::shared_ptr<WallClock> clock) {
    // Assigns into the shared slot instead of replacing the slot: functions from CurrentClock()
    // hold the slot, so services already built follow the new clock.
    if (clock) *clock_ = std::move(clock);
}

std::function<LocalDateTime()> PlatformServices::CurrentClock() const {
    // Whichever clock is set at the time of the call (the slot outlives this object if need be).
    return [slot = clock_] { return (*slot)->Now(); };
}

}  // namespace engine::platform
