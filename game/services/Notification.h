// A reminder notification as the notification manager schedules it: texts, the moment it
// should fire (asked at scheduling time), its priority and whether it may be scheduled.
#pragma once

#include <string>

#include "engine/services/LocalDateTime.h"

namespace tw {

class Notification {
public:
    virtual ~Notification() = default;
    virtual std::string Title() const = 0;
    virtual std::string Description() const = 0;
    virtual engine::platform::LocalDateTime GetFireTime() const = 0;
    virtual int Priority() const { return 0; }
    virtual bool AllowToSchedule() const { return true; }
};

}  // namespace tw
