// The player's wall clock: now, as a local date and time. The services read time only
// through it, so tests (and bots) can pin the hour and the time zone.
#pragma once

#include "engine/services/LocalDateTime.h"

namespace engine::platform {

class WallClock {
public:
    virtual ~WallClock() = default;
    virtual LocalDateTime Now() const = 0;
};

}  // namespace engine::platform
