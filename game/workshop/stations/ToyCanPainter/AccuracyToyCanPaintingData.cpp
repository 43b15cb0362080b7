/*
 * Scores the paint-can stage by passing the record itself to the settings, once for the reaction
 * and once for the money.
 */
#include "game/workshop/stations/ToyCanPainter/AccuracyToyCanPaintingData.h"

#include "game/workshop/ToyAccuracySettings.h"

namespace tw {

ToyAccuracyStageResult AccuracyToyCanPaintingData::Score(const ToyAccuracySettings& settings,
                                                         ScoringRules) const {
    return {settings.GetStageReactionType(*this), settings.GetMoneyForStage(*this)};
}

}  // namespace tw
