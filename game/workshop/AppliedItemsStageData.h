// The counts shared by the records of stations that put items on the toy (stickers,
// accessories): how many correct items the order asked for, how many of those were applied,
// and how many items were applied in all.
#pragma once

#include "game/workshop/ToyAccuracyStageData.h"

namespace tw {

struct AppliedItemsStageData : ToyAccuracyStageData {
    int correctRequiredCount = 0;
    int correctAppliedCount = 0;
    int totalAppliedCount = 0;

    bool AreAllCorrect() const { return correctAppliedCount >= correctRequiredCount; }
    bool IsAnyCorrect() const { return correctAppliedCount > 0; }
    bool AreAllIncorrect() const { return correctAppliedCount == 0; }
};

}  // namespace tw
