// Stage record of the toy choice station: the kinds of the chosen toy and material.
#pragma once

#include "game/workshop/ToyAccuracyStageData.h"

namespace tw {

struct AccuracyToyChooseData : ToyAccuracyStageData {
    ItemType toyType{};
    ItemType materialType{};

    ToyAccuracyStageResult Score(const ToyAccuracySettings& settings, ScoringRules rules) const override;
};

}  // namespace tw
