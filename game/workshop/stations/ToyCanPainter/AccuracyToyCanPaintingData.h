// Stage record of the paint-can station.
#pragma once

#include <vector>

#include "game/state/ContentKey.h"
#include "game/workshop/ToyAccuracyStageData.h"

namespace tw {

struct AccuracyToyCanPaintingData : ToyAccuracyStageData {
    float paintedPercent = 0.0f;  // 0 to 1
    bool hasCorrectColor = false;
    std::vector<ContentKey> usedColors;

    ToyAccuracyStageResult Score(const ToyAccuracySettings& settings, ScoringRules rules) const override;
};

}  // namespace tw
