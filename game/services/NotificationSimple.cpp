#include "game/services/NotificationSimple.h"

#include "engine/platform/services/PlatformServices.h"

namespace tw {

NotificationSimple::NotificationSimple(std::string title, std::string description,
                                       std::function<engine::platform::LocalDateTime()> fireTime,
                                       int priority)
    : title(std::move(title)),
      description(std::move(description)),
      fireTime(std::move(fireTime)),
      priority(priority) {}

engine::platform::LocalDateTime NotificationSimple::GetFireTime() const {
    return fireTime ? fireTime() : engine::platform::PlatformServices::Now();
}

}  // namespace tw
