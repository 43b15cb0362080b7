#include "game/workshop/ToyAccuracy.h"

#include <string>

#include "engine/core/Log.h"
#include "game/framework/NotImplementedException.h"
#include "game/framework/ResourceAsset.h"

namespace tw {

namespace {
ToyAccuracyStageResult Score(const ToyAccuracyStageData* record, const ToyAccuracySettings& settings,
                             ScoringRules rules) {
    return record ? record->Score(settings, rules) : ToyAccuracyStageData::Unscored(nullptr, rules);
}
}  // namespace

ToyAccuracyStageResult ToyAccuracy::GetToyStageResult(const ToyAccuracyStageData* record, Day::Task task) {
    return GetToyStageResult(record, task, Settings());
}

ToyAccuracyStageResult ToyAccuracy::GetToyStageResult(const ToyAccuracyStageData* record, Day::Task task,
                                                      const ToyAccuracySettings& settings) {
    switch (task) {
        case Day::Task::ToyOrder:
        case Day::Task::ToyRepair:
            return Score(record, settings, ScoringRules::Order);
        case Day::Task::AuctionInvite:
            return Score(record, settings, ScoringRules::Auction);
    }
    throw NotImplementedException("task = " + std::to_string(static_cast<int>(task)));
}

const ToyAccuracySettings& ToyAccuracy::Settings() {
    // A copy, so the scores stay the same for the run whatever happens to the asset cache.
    static const ToyAccuracySettings settings = [] {
        ResourceAsset<ToyAccuracySettings> asset(ToyAccuracySettings::ResourcePath);
        if (const ToyAccuracySettings* loaded = asset.Value()) return *loaded;
        engine::Log::Error("{} could not be read; stages score as zero", ToyAccuracySettings::ResourcePath);
        return ToyAccuracySettings{};
    }();
    return settings;
}

}  // namespace tw
