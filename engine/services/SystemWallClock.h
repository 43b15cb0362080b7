// The device's clock in the process's time zone (TZ), or in a fixed offset from UTC.
#pragma once

#include <chrono>
#include <optional>

#include "engine/services/WallClock.h"

namespace engine::platform {

class SystemWallClock : public WallClock {
public:
    SystemWallClock() = default;
    explicit SystemWallClock(std::chrono::minutes utcOffset) : utcOffset_(utcOffset) {}
    LocalDateTime Now() const override;

private:
    std::optional<std::chrono::minutes> utcOffset_;
};

}  // namespace engine::platform
