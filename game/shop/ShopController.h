// The shop loop between levels. Its process-wide flags outlive shop instances.
#pragma once

#include "engine/core/Component.h"

namespace tw {

class ShopController : public engine::Component {
public:
    static inline bool isGameStarted = false;
    // Set after every finished level; cleared when the shop shows the bonus wheel.
    static inline bool isFortuneWheelReady = false;
};

}  // namespace tw
