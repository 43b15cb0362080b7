// Stage record of the inflating station: the fill at release (1 = full).
#pragma once

#include "game/workshop/ToyAccuracyStageData.h"

namespace tw {

struct AccuracyToyInflateData : ToyAccuracyStageData {
    float inflateValue = 0.0f;

    ToyAccuracyStageResult Score(const ToyAccuracySettings& settings, ScoringRules rules) const override;
};

}  // namespace tw
