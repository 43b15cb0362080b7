// The score of one stage record: the customer's reaction and the money it pays (a whole
// number).
#pragma once

#include "game/framework/ToyAccuracyReactionType.h"

namespace tw {

struct ToyAccuracyStageResult {
    ToyAccuracyReactionType reactionType = ToyAccuracyReactionType::None;
    float money = 0.0f;
};

}  // namespace tw
