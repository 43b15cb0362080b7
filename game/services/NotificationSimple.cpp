/*
 * Keeps the texts, priority and fire-time function it is given, and runs the function at each
 * GetFireTime call instead of at construction.
 */
#include "game/services/NotificationSimple.h"

#include "engine/services/PlatformServices.h"

namespace tw {

NotificationSimple::NotificationSimple(std::string title_, std::string description_,
                                       std::function<engine::platform::LocalDateTime()> fireTime_,
                                       int priority_)
    : title(std::move(title_)),
      description(std::move(description_)),
      fireTime(std::move(fireTime_)),
      priority(priority_) {}

engine::platform::LocalDateTime NotificationSimple::GetFireTime() const {
    // Calling an empty std::function would throw, so a notification built without one fires at the
    // present moment.
    return fireTime ? fireTime() : engine::platform::PlatformServices::Now();
}

}  // namespace tw
