/*
 * Scores the sticker record by handing itself and the chosen rules to the accuracy settings, which
 * do the judging.
 */
#include "game/workshop/stations/ToyStickerer/AccuracyToyStickeringData.h"

#include "game/workshop/ToyAccuracySettings.h"

namespace tw {

ToyAccuracyStageResult AccuracyToyStickeringData::Score(const ToyAccuracySettings& settings,
                                                        ScoringRules rules) const {
    return settings.JudgedByRules(*this, rules);
}

}  // namespace tw
