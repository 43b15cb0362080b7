/*
 * Scores the inflating stage by asking the settings for a reaction and a payout separately; the
 * scoring rules are ignored.
 */
#include "game/workshop/stations/ToyFiller/AccuracyToyInflateData.h"

#include "game/workshop/ToyAccuracySettings.h"

namespace tw {

ToyAccuracyStageResult AccuracyToyInflateData::Score(const ToyAccuracySettings& settings,
                                                     ScoringRules) const {
    return {settings.GetReactionType(*this), settings.GetMoneyForStage(*this)};
}

}  // namespace tw
