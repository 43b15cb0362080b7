// The shop loop between levels. Its process-wide flags outlive shop instances.
#pragma once

#include "engine/core/Component.h"
#include "game/state/Day.h"

namespace tw {

class ShopController : public engine::Component {
public:
    static inline bool isGameStarted = false;
    // Set after every finished level; cleared when the shop shows the bonus wheel.
    static inline bool isFortuneWheelReady = false;

    // The shop's part of the end-of-level bookkeeping (GameManager::OnLevelCompleted): the
    // bonus wheel is due, and a finished order or repair lets the next customer in.
    static void LevelCompleted(Day::Task task);
};

}  // namespace tw
