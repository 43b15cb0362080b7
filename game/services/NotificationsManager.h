// The reminder notifications: a list of descriptions, all scheduled with the phone's
// local-notification service each time the application loses focus and all cancelled each
// time it regains focus; at least an hour apart and never before 09:00 local time.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "engine/services/LocalDateTime.h"
#include "game/services/Notification.h"

namespace tw {

class NotificationsManager {
public:
    static constexpr int NotificationsSecondsDelta = 3600;
    static constexpr int MinHourForNotifications = 9;
    static constexpr const char* ChannelName = "Querna Games notification channel";
    static constexpr const char* ChannelDescription = "Gameplay notifications";

    // The current list (filled by the start-up).
    static inline std::vector<std::shared_ptr<Notification>> notifications;
    // Each scheduled notification logs its title and fire time.
    static inline bool AreLogsEnabled = false;

    // The application identifier of the running services + "_notifications_channel_id".
    static std::string ChannelId();
    // Over the preference int "AreNotificationsEnabled": on only when it is 1; missing reads as 1.
    static bool AreNotificationsEnabled();
    static void SetAreNotificationsEnabled(bool value);

    // Registers the channel and follows the focus changes (again: replaces the old follow).
    static void Initialize();
    static void RequestAuthorization();
    static void Set(std::vector<std::shared_ptr<Notification>> list);
    static void Add(const std::vector<std::shared_ptr<Notification>>& list);
    static void ScheduleAll();
    static void UnscheduleAll();
    // Stops following the focus changes and cancels all.
    static void Deinitialize();

    // The time actually scheduled for `fire` after a notification at `last`.
    static engine::platform::LocalDateTime VerifyDateTime(engine::platform::LocalDateTime fire,
                                                          engine::platform::LocalDateTime last);

private:
    static void OnApplicationFocused(bool hasFocus);
    static inline engine::Subscription focusSubscription;
};

}  // namespace tw
