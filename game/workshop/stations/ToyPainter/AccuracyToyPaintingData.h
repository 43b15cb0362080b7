// Stage record of the spray-painting station.
#pragma once

#include "game/workshop/ToyAccuracyStageData.h"

namespace tw {

struct AccuracyToyPaintingData : ToyAccuracyStageData {
    bool hasCorrectColor = false;
    float paintedPart = 0.0f;  // 0 to 1
    bool isUsedDefaultItem = false;
    bool isUsedPaidItem = false;
    bool isUsedRVItem = false;

    ToyAccuracyStageResult Score(const ToyAccuracySettings& settings, ScoringRules rules) const override;
};

}  // namespace tw
