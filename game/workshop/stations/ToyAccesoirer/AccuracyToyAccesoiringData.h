// Stage record of the accessory station: accessories the order asked for and got, all
// accessories applied, and one entry per occupied slot.
#pragma once

#include <vector>

#include "game/workshop/AppliedItemsStageData.h"
#include "game/workshop/stations/ToyAccesoirer/AccesoirData.h"

namespace tw {

struct AccuracyToyAccesoiringData : AppliedItemsStageData {
    std::vector<AccesoirData> accesoirsData;

    ToyAccuracyStageResult Score(const ToyAccuracySettings& settings, ScoringRules rules) const override;
};

}  // namespace tw
