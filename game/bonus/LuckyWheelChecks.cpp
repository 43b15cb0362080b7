/*
 * Checks the wheels' data assets and returns the problems as readable lines, where an empty list
 * means the data passed. Register ties each check to its asset's type and path. The two checks
 * that look up catalogue entries are given the storage settings, which their registered callbacks
 * load when they run.
 */
#include "game/bonus/LuckyWheelChecks.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "game/framework/AssetChecks.h"
#include "game/state/StorageSettings.h"

namespace tw {

std::vector<std::string> LuckyWheelChecks::Prizes(const LuckyWheelRewardData& data, const StorageSettings& storage) {
    std::vector<std::string> problems;
    // Names the list and the index in each message, so the bad entry can be found in the data.
    auto check = [&](const std::vector<ContentKey>& keys, const std::string& field) {
        for (size_t i = 0; i < keys.size(); ++i)
            if (!storage.FindAccesoir(keys[i]))
                problems.push_back(field + "[" + std::to_string(i) + "]: " + ContentKeyName(keys[i]) +
                                   " has no accessory in the catalogue");
    };
    check(data.listDefaultReward, "listDefaultReward");
    check(data.listJeckpotReward, "listJeckpotReward");
    if (data.moneyContentKey != ContentKey::Money) problems.push_back("moneyContentKey: the money slot must pay money");
    return problems;
}

std::vector<std::string> LuckyWheelChecks::Tunables(const LuckyWheelSettings& settings) {
    std::vector<std::string> problems;
    // Written as a negated comparison so that a NaN step is reported too, which a plain "<= 0"
    // would let through.
    if (!(settings.stepSlowdown > 0.0f)) problems.push_back("stepSlowdown: must be above 0, or the wheel never stops");
    if (settings.slots <= 0) problems.push_back("slots: the wheel needs at least one slot");
    if (settings.delaySlowdown < 0.0f) problems.push_back("delaySlowdown: must not be negative");
    return problems;
}

std::vector<std::string> LuckyWheelChecks::ReturningWheel(const NotificationWheelData& data,
                                                          const StorageSettings& storage) {
    std::vector<std::string> problems;
    if (data.tiles.empty()) problems.push_back("tiles: the wheel needs at least one tile");
    // Every final angle from 0 to 360 should land on some tile.
    std::vector<std::pair<float, float>> ranges;
    // A bad range is reported but still joins the coverage test below, so one run can list both
    // problems.
    for (size_t i = 0; i < data.tiles.size(); ++i) {
        const auto& t = data.tiles[i];
        if (t.startRotation < 0.0f || t.endRotation > 360.0f || t.startRotation > t.endRotation)
            problems.push_back("tiles[" + std::to_string(i) + "]: a range within 0 to 360, start before end");
        ranges.emplace_back(t.startRotation, t.endRotation);
    }
    // Sorting by start lets one pass find the first gap. Ranges may overlap or touch: 0-90, 80-200
    // and 210-360 bring covered to 90, then 200, and the pass stops at 210, reporting angles above
    // 200.
    std::sort(ranges.begin(), ranges.end());
    float covered = 0.0f;
    for (const auto& [from, to] : ranges) {
        if (from > covered) break;
        covered = std::max(covered, to);
    }
    // An empty tile list has its own message above, so it is not reported again as a gap.
    if (!data.tiles.empty() && covered < 360.0f) problems.push_back("tiles: the ranges leave angles above " + std::to_string(covered) + " to no tile");
    if (data.contents.empty()) problems.push_back("contents: nothing to offer");
    for (size_t i = 0; i < data.contents.size(); ++i)
        if (!storage.FindToyData(data.contents[i].order.toyKey))
            problems.push_back("contents[" + std::to_string(i) + "].order.toyKey: no toy in the catalogue");
    return problems;
}

void LuckyWheelChecks::Register() {
    AssetChecks::RegisterType<LuckyWheelRewardData>(LuckyWheelRewardData::ResourcePath, [](const LuckyWheelRewardData& d) {
        return Prizes(d, engine::Assets::Load<StorageSettings>(StorageSettings::ResourcePath));
    });
    // Tunables needs no catalogue, so it is registered directly.
    AssetChecks::RegisterType<LuckyWheelSettings>(LuckyWheelSettings::ResourcePath, Tunables);
    AssetChecks::RegisterType<NotificationWheelData>(NotificationWheelData::ResourcePath, [](const NotificationWheelData& d) {
        return ReturningWheel(d, engine::Assets::Load<StorageSettings>(StorageSettings::ResourcePath));
    });
}

}  // namespace tw
