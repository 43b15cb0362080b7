// A station's stage record: what the player did at one station. Every record kind derives
// from it and scores itself (its reaction and money under the order or the auction rules),
// so a new kind brings its rules with it and ToyAccuracy needs no list of kinds.
#pragma once

#include "game/workshop/ToyAccuracyStageResult.h"

namespace tw {

struct ToyAccuracySettings;

// Which rules judge a record: toy and repair orders, or auction invitations.
enum class ScoringRules { Order, Auction };

struct ToyAccuracyStageData {
    // The kind of a picked content item. There is no 0: a field nobody set holds 0, which
    // scoring treats as no item at all.
    enum class ItemType { Default = 1, Paid = 2, RewardedVideo = 3 };

    virtual ~ToyAccuracyStageData() = default;

    // The reaction and money of this record. A kind without rules of its own scores as
    // unknown (see Unscored).
    virtual ToyAccuracyStageResult Score(const ToyAccuracySettings& settings, ScoringRules rules) const;

    // An unknown record, or none: Neutral with 100 under the order rules and 0 under the
    // auction rules, and the error "No Logic for type <record>".
    static ToyAccuracyStageResult Unscored(const ToyAccuracyStageData* record, ScoringRules rules);
};

}  // namespace tw
