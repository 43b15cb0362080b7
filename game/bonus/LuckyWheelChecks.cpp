#include "game/bonus/LuckyWheelChecks.h"

#include "engine/assets/Assets.h"
#include "game/framework/AssetChecks.h"
#include "game/state/StorageSettings.h"

namespace tw {

std::vector<std::string> LuckyWheelChecks::Prizes(const LuckyWheelRewardData& data, const StorageSettings& storage) {
    std::vector<std::string> problems;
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
    if (!(settings.stepSlowdown > 0.0f)) problems.push_back("stepSlowdown: must be above 0, or the wheel never stops");
    if (settings.slots <= 0) problems.push_back("slots: the wheel needs at least one slot");
    if (settings.delaySlowdown < 0.0f) problems.push_back("delaySlowdown: must not be negative");
    return problems;
}

void LuckyWheelChecks::Register() {
    AssetChecks::RegisterType<LuckyWheelRewardData>(LuckyWheelRewardData::ResourcePath, [](const LuckyWheelRewardData& d) {
        return Prizes(d, engine::Assets::Load<StorageSettings>(StorageSettings::ResourcePath));
    });
    AssetChecks::RegisterType<LuckyWheelSettings>(LuckyWheelSettings::ResourcePath, Tunables);
}

}  // namespace tw
