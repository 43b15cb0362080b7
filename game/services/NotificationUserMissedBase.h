// A notification that fires a fixed time after the player left: now + missedTimeSpan,
// taken when it is scheduled (that is, when the application loses focus).
#pragma once

#include <chrono>

#include "game/services/Notification.h"

namespace tw {

class NotificationUserMissedBase : public Notification {
public:
    explicit NotificationUserMissedBase(std::chrono::seconds timeSpan) : missedTimeSpan(timeSpan) {}
    engine::platform::LocalDateTime GetFireTime() const override;

protected:
    std::chrono::seconds missedTimeSpan;
};

}  // namespace tw
