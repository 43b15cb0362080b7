/*
 * Scores the toy choice as Good whatever was chosen; only the money comes from the settings.
 */
#include "game/workshop/stations/ToyChooser/AccuracyToyChooseData.h"

#include "game/workshop/ToyAccuracySettings.h"

namespace tw {

ToyAccuracyStageResult AccuracyToyChooseData::Score(const ToyAccuracySettings& settings, ScoringRules) const {
    return {ToyAccuracyReactionType::Good, settings.GetMoneyForStage(*this)};
}

}  // namespace tw
