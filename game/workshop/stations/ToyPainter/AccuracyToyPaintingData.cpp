/*
 * Scores the painting stage by passing this record and the scoring rules to the settings, which
 * decide the result.
 */
#include "game/workshop/stations/ToyPainter/AccuracyToyPaintingData.h"

#include "game/workshop/ToyAccuracySettings.h"

namespace tw {

ToyAccuracyStageResult AccuracyToyPaintingData::Score(const ToyAccuracySettings& settings,
                                                      ScoringRules rules) const {
    return settings.JudgedByRules(*this, rules);
}

}  // namespace tw
