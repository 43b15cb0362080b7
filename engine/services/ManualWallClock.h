// A wall clock that shows whatever it was set to (tests, bots, replays).
#pragma once

#include "engine/services/WallClock.h"

namespace engine::platform {

class ManualWallClock : public WallClock {
public:
    explicit ManualWallClock(LocalDateTime now = MakeLocalDateTime(2024, 1, 1, 12)) : now_(now) {}
    LocalDateTime Now() const override { return now_; }
    void Set(LocalDateTime now) { now_ = now; }
    void Advance(std::chrono::seconds by) { now_ += by; }

private:
    LocalDateTime now_;
};

}  // namespace engine::platform
