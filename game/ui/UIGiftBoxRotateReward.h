// Turns a reward gift box about its own Y axis, 30 degrees a second.
#pragma once

#include "engine/core/Component.h"

namespace tw {

class UIGiftBoxRotateReward : public engine::Component {
public:
    static constexpr float DegreesPerSecond = 30.0f;
    void Update() override;
};

}  // namespace tw
