// A notification with fixed texts whose fire time comes from a function.
#pragma once

#include <functional>

#include "game/services/Notification.h"

namespace tw {

// Texts and priority are settled at construction; the fire time may differ from one call to the
// next.
class NotificationSimple : public Notification {
public:
    NotificationSimple(std::string title, std::string description,
                       std::function<engine::platform::LocalDateTime()> fireTime, int priority = 0);
    std::string Title() const override { return title; }
    std::string Description() const override { return description; }
    engine::platform::LocalDateTime GetFireTime() const override;
    int Priority() const override { return priority; }

private:
    std::string title;
    std::string description;
    // Lives as long as the notification, so whatever it captures must stay valid that long. It may
    // be empty.
    std::function<engine::platform::LocalDateTime()> fireTime;
    // NotificationsManager::ScheduleAll sorts in ascending order, so a lower number gets the
    // earlier place.
    int priority;
};

}  // namespace tw
