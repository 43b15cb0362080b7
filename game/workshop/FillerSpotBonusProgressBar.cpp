/*
 * Gives RewardWhere the window test: for a mark of 0.5, progress 0.46 earns and 0.44 does not.
 */
#include "game/workshop/FillerSpotBonusProgressBar.h"

#include <cmath>

namespace tw {

void FillerSpotBonusProgressBar::GetReward() {
    RewardWhere([this](const SpotBonus& b) { return std::abs(currentProgress - b.neededProgress) < Window; });
}

}  // namespace tw
