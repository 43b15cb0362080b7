/*
 * Picks the rule set a task calls for and lets the stage record score itself against the settings.
 * The short overload fetches the settings before it looks at the task, so a failed asset load
 * surfaces ahead of an unsupported task. Those settings sit in one function-local optional, filled
 * on first use and emptied only by the test reset.
 */
#include "game/workshop/ToyAccuracy.h"

#include <optional>
#include <string>

#include "engine/assets/Assets.h"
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
    // Reached when the task matches no case, such as an integer cast to the enum.
    throw NotImplementedException("task = " + std::to_string(static_cast<int>(task)));
}

namespace {
// A copy, so the scores stay the same for the run whatever happens to the asset cache.
std::optional<ToyAccuracySettings>& Kept() {
    static std::optional<ToyAccuracySettings> settings;
    return settings;
}
}  // namespace

const ToyAccuracySettings& ToyAccuracy::Settings() {
    auto& kept = Kept();
    // Kept is assigned only after Load returns, so a throw leaves it empty for the next call.
    if (!kept) kept = engine::Assets::Load<ToyAccuracySettings>(ToyAccuracySettings::ResourcePath);
    return *kept;
}

// References obtained from Settings before this call must not be used after it.
void ToyAccuracy::ForgetSettingsForTests() { Kept().reset(); }

}  // namespace tw
