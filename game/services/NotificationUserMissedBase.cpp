/*
 * The clock is read at each call, so scheduling again later moves the fire time along.
 */
#include "game/services/NotificationUserMissedBase.h"

#include "engine/services/PlatformServices.h"

namespace tw {

engine::platform::LocalDateTime NotificationUserMissedBase::GetFireTime() const {
    return engine::platform::PlatformServices::Now() + missedTimeSpan;
}

}  // namespace tw
