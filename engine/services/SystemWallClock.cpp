/*
 * Gives the device's time as whole local seconds, adding the fixed UTC offset when there is one
 * and otherwise asking the C library for the process's time zone.
 */
#include "engine/services/SystemWallClock.h"

#include <ctime>

namespace engine::platform {

using namespace std::chrono;

LocalDateTime SystemWallClock::Now() const {
    const auto now = floor<seconds>(system_clock::now());
    if (utcOffset_) return LocalDateTime{now.time_since_epoch() + *utcOffset_};
    const std::time_t t = system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    return MakeLocalDateTime(tm.tm_year + 1900, static_cast<unsigned>(tm.tm_mon + 1),
                             static_cast<unsigned>(tm.tm_mday), tm.tm_hour, tm.tm_min, tm.tm_sec);
}

}  // namespace engine::platform
