/*
 * Turns the notification list into posts on the platform's notification service, driven by the
 * focus events of NotificationsSheduler. Initialize registers the channel and subscribes; from
 * then on losing focus runs ScheduleAll and gaining it runs UnscheduleAll. ScheduleAll filters and
 * sorts the list, then passes each fire time through VerifyDateTime with the previous result, so
 * the posts form a spaced chain. List and subscription are static and shared by the whole program,
 * and without running services the service calls are skipped.
 */
#include "game/services/NotificationsManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/PlatformServices.h"
#include "game/services/NotificationsSheduler.h"

namespace tw {

namespace {

using engine::platform::LocalDateTime;

engine::platform::NotificationService* Service() {
    auto* s = engine::platform::PlatformServices::Current();
    return s ? &s->notifications() : nullptr;
}

}  // namespace

std::string NotificationsManager::ChannelId() {
    // Read each time: the services (and their identifier setting) may come after the first call.
    auto* s = engine::platform::PlatformServices::Current();
    return (s ? s->settings().applicationIdentifier : std::string()) + "_notifications_channel_id";
}

bool NotificationsManager::AreNotificationsEnabled() {
    return engine::Prefs::GetInt("AreNotificationsEnabled", 1) == 1;
}

void NotificationsManager::SetAreNotificationsEnabled(bool value) {
    engine::Prefs::SetInt("AreNotificationsEnabled", value ? 1 : 0);
}

void NotificationsManager::Initialize() {
    if (auto* service = Service()) {
        engine::platform::NotificationChannel channel;
        channel.id = ChannelId();
        channel.name = ChannelName;
        channel.description = ChannelDescription;
        channel.importance = 3;
        service->RegisterNotificationChannel(channel);
    }
    focusSubscription.Dispose();
    focusSubscription =
        NotificationsSheduler::OnApplicationFocused.Subscribe(&NotificationsManager::OnApplicationFocused);
}

void NotificationsManager::RequestAuthorization() {
    if (auto* service = Service()) service->RequestAuthorization();
}

void NotificationsManager::Set(std::vector<std::shared_ptr<Notification>> list) {
    notifications = std::move(list);
}

void NotificationsManager::Add(const std::vector<std::shared_ptr<Notification>>& list) {
    notifications.insert(notifications.end(), list.begin(), list.end());
}

void NotificationsManager::OnApplicationFocused(bool hasFocus) {
    if (hasFocus)
        UnscheduleAll();
    else
        ScheduleAll();
}

void NotificationsManager::ScheduleAll() {
    // Read at each pass, so a changed setting counts from the next focus loss. UnscheduleAll does
    // not look at it and cancels either way.
    if (!AreNotificationsEnabled()) return;
    auto* service = Service();
    if (!service) return;
    std::vector<std::shared_ptr<Notification>> due;
    for (const auto& n : notifications)
        if (n && n->AllowToSchedule()) due.push_back(n);
    // Order matters because each item is spaced from the one before it. With priority 0 at 20:00
    // and priority 1 at 12:00 the same day, the second is pushed to 21:00. The stable sort keeps
    // list order among equal priorities.
    std::stable_sort(due.begin(), due.end(),
                     [](const auto& a, const auto& b) { return a->Priority() < b->Priority(); });
    // Starting from the earliest date leaves a present-day first notification untouched by the
    // spacing rule; only the hour rule can move it.
    LocalDateTime last = engine::platform::EarliestLocalDateTime();
    for (const auto& n : due) {
        const LocalDateTime fire = VerifyDateTime(n->GetFireTime(), last);
        // The adjusted time is carried on, not the requested one, or the next item could land too
        // close to a shifted one.
        last = fire;
        engine::platform::ScheduledNotification posted;
        posted.channelId = ChannelId();
        posted.title = n->Title();
        posted.text = n->Description();
        posted.smallIcon = "icon_0";
        posted.largeIcon = "icon_1";
        posted.fireTime = fire;
        service->SendNotification(posted);
        if (AreLogsEnabled)
            engine::Log::Info("Notifiaction name={} scheduler on date={}", posted.title,
                              engine::platform::FormatLocalDateTime(fire));
    }
}

void NotificationsManager::UnscheduleAll() {
    if (auto* service = Service()) service->CancelAllNotifications();
}

void NotificationsManager::Deinitialize() {
    // Unsubscribing comes first, so a later focus loss cannot schedule again what is cancelled
    // here.
    focusSubscription.Dispose();
    UnscheduleAll();
}

// Spacing is applied before the hour rule, which only moves a time later and so cannot shrink the
// gap. Two items both due at 03:00 end up at 09:00 and 10:00: the second is first moved an hour
// past 09:00 and then already meets the hour rule.
LocalDateTime NotificationsManager::VerifyDateTime(LocalDateTime fire, LocalDateTime last) {
    using std::chrono::hours;
    using std::chrono::seconds;
    // Kept within the calendar so the arithmetic below cannot overflow.
    fire =
        std::clamp(fire, engine::platform::EarliestLocalDateTime(), engine::platform::LatestLocalDateTime());
    last =
        std::clamp(last, engine::platform::EarliestLocalDateTime(), engine::platform::LatestLocalDateTime());
    const long long gap = (fire - last).count();
    // A fire time before last gives a negative gap, which is made up as well: last 12:00 and fire
    // 10:00 give -7200, so 10800 seconds are added and the result is 13:00.
    if (NotificationsSecondsDelta - gap > 0) fire += seconds(NotificationsSecondsDelta - gap);
    const int hour = engine::platform::HourOf(fire);
    // Whole hours are added, so the minutes stay: 06:20 becomes 09:20.
    if (hour <= MinHourForNotifications - 1) fire += hours(MinHourForNotifications - hour);
    return fire;
}

}  // namespace tw
