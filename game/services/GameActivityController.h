// Frees memory when the application goes to the background: every cached asset that nothing
// uses any more is let go (C++ has no collector to run beside it). A resume does nothing.
#pragma once

#include "engine/core/Component.h"

namespace tw {

class GameActivityController : public engine::Component {
public:
    void OnApplicationPause(bool paused) override;
    size_t lastReleased() const { return lastReleased_; }

private:
    size_t lastReleased_ = 0;
};

}  // namespace tw
