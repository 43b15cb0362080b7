// One station-bar bonus: earned when the bar passes neededProgress.
#pragma once

#include "engine/assets/JsonFields.h"

namespace tw {

struct SpotBonus {
    enum class BonusType { Money = 0, Likes = 1, Tickets = 2 };
    float neededProgress = 0.0f;
    BonusType bonusType = BonusType::Money;
    int value = 0;
};
TW_FIELDS(SpotBonus, neededProgress, bonusType, value)

}  // namespace tw
