/*
 * Fallback scoring for stage records: the base Score ignores the settings and passes itself to
 * Unscored, which logs an error and returns a Neutral result.
 */
#include "game/workshop/ToyAccuracyStageData.h"

#include <string>
#include <typeinfo>

#include "engine/core/Log.h"
#include "game/framework/TypeName.h"

namespace tw {

ToyAccuracyStageResult ToyAccuracyStageData::Score(const ToyAccuracySettings&, ScoringRules rules) const {
    return Unscored(this, rules);
}

ToyAccuracyStageResult ToyAccuracyStageData::Unscored(const ToyAccuracyStageData* record,
                                                      ScoringRules rules) {
    // Dereferencing inside typeid names the derived record; a null pointer there would throw
    // std::bad_typeid, hence the test first.
    engine::Log::Error("No Logic for type {}", record ? DemangledName(typeid(*record)) : std::string("null"));
    return {ToyAccuracyReactionType::Neutral, rules == ScoringRules::Auction ? 0.0f : 100.0f};
}

}  // namespace tw
