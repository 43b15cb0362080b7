/*
 * Passes the accessory record to the settings, which judge it by the rules handed in; nothing is
 * computed here.
 */
#include "game/workshop/stations/ToyAccesoirer/AccuracyToyAccesoiringData.h"

#include "game/workshop/ToyAccuracySettings.h"

namespace tw {

ToyAccuracyStageResult AccuracyToyAccesoiringData::Score(const ToyAccuracySettings& settings,
                                                         ScoringRules rules) const {
    return settings.JudgedByRules(*this, rules);
}

}  // namespace tw
