// Stage record of the sticker station: stickers the order asked for and got, all stickers
// applied, and the applied ones by kind.
#pragma once

#include "game/workshop/ToyAccuracyStageData.h"

namespace tw {

struct AccuracyToyStickeringData : ToyAccuracyStageData {
    int correctRequiredCount = 0;
    int correctAppliedCount = 0;
    int totalAppliedCount = 0;
    int defaultStickersCount = 0;
    int paidStickersCount = 0;
    int rvStickersCount = 0;

    bool AreAllCorrect() const { return correctAppliedCount >= correctRequiredCount; }
    bool IsAnyCorrect() const { return correctAppliedCount > 0; }
    bool AreAllIncorrect() const { return correctAppliedCount == 0; }

    ToyAccuracyStageResult Score(const ToyAccuracySettings& settings, ScoringRules rules) const override;
};

}  // namespace tw
