/*
 * Scores the bath record by asking the settings for its reaction and its money separately; the
 * scoring rules go unused.
 */
#include "game/workshop/stations/ToyBathPainter/AccuracyToyBathPaintingData.h"

#include "game/workshop/ToyAccuracySettings.h"

namespace tw {

ToyAccuracyStageResult AccuracyToyBathPaintingData::Score(const ToyAccuracySettings& settings,
                                                          ScoringRules) const {
    return {settings.GetStageReactionType(*this), settings.GetMoneyForStage(*this)};
}

}  // namespace tw
