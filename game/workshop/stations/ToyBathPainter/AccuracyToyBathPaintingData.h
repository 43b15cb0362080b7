// Stage record of the bath station: the bath bomb's kind (0 without one) and whether the
// toy came out painted.
#pragma once

#include "game/workshop/ToyAccuracyStageData.h"

namespace tw {

struct AccuracyToyBathPaintingData : ToyAccuracyStageData {
    ItemType bathBombType{};
    bool isPainted = false;

    ToyAccuracyStageResult Score(const ToyAccuracySettings& settings, ScoringRules rules) const override;
};

}  // namespace tw
