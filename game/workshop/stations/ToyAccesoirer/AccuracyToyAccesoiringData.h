// Stage record of the accessory station: accessories the order asked for and got, all
// accessories applied, and one entry per occupied slot.
#pragma once

#include <vector>

#include "game/workshop/ToyAccuracyStageData.h"
#include "game/workshop/stations/ToyAccesoirer/AccesoirData.h"

namespace tw {

struct AccuracyToyAccesoiringData : ToyAccuracyStageData {
    int correctRequiredCount = 0;
    int correctAppliedCount = 0;
    int totalAppliedCount = 0;
    std::vector<AccesoirData> accesoirsData;

    bool AreAllCorrect() const { return correctAppliedCount >= correctRequiredCount; }
    bool IsAnyCorrect() const { return correctAppliedCount > 0; }
    bool AreAllIncorrect() const { return correctAppliedCount == 0; }

    ToyAccuracyStageResult Score(const ToyAccuracySettings& settings, ScoringRules rules) const override;
};

}  // namespace tw
