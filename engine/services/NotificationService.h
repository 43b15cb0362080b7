// The phone's local-notification service: a channel, notifications scheduled for a local
// date-time, and cancelling every notification of the application.
#pragma once

#include <string>

#include "engine/services/LocalDateTime.h"

namespace engine::platform {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;  // the platform's default importance
};

struct ScheduledNotification {
    std::string channelId;
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    LocalDateTime fireTime{};
};

class NotificationService {
public:
    virtual ~NotificationService() = default;
    virtual void RegisterNotificationChannel(const NotificationChannel& channel) = 0;
    // Asks for permission to post; the answer is the platform's business.
    virtual void RequestAuthorization() = 0;
    // Returns the notification's id.
    virtual int SendNotification(const ScheduledNotification& notification) = 0;
    virtual void CancelAllNotifications() = 0;
};

}  // namespace engine::platform
