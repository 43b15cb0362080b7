// Stage record of the sticker station: stickers the order asked for and got, all stickers
// applied, and the applied ones by kind.
#pragma once

#include "game/workshop/AppliedItemsStageData.h"

namespace tw {

struct AccuracyToyStickeringData : AppliedItemsStageData {
    int defaultStickersCount = 0;
    int paidStickersCount = 0;
    int rvStickersCount = 0;

    ToyAccuracyStageResult Score(const ToyAccuracySettings& settings, ScoringRules rules) const override;
};

}  // namespace tw
