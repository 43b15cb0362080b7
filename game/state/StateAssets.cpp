/*
 * Registers checks for settings assets under their resource paths and holds those for unlock and
 * VIP content; the others come from ContentChecks. The two checks written here gather every
 * problem as text with the path of its field instead of stopping at the first, and an empty list
 * means that none was found. The unlock check also compares its asset with others, which it loads
 * inside its own body.
 */
#include "game/state/StateAssets.h"

#include <string>
#include <vector>

#include "game/framework/AssetChecks.h"
#include "game/framework/ResourceAsset.h"
#include "engine/assets/Assets.h"
#include "game/state/ContentChecks.h"
#include "game/state/ContentKeysData.h"
#include "game/state/FlexibleHolderSettings.h"
#include "game/state/GiftSettings.h"
#include "game/state/LevelsSettings.h"
#include "game/state/LikeBarSettings.h"
#include "game/state/SpotBonusProgressBarSettings.h"
#include "game/state/StorageSettings.h"
#include "game/state/UnlockContentSettings.h"
#include "game/state/VipContentSettings.h"

namespace tw {

namespace {

// Adds one line for each key that IsNamedContentKey turns down and carries on, so a bad third key
// in rewardedVideoTrayContentKeys is reported under "rewardedVideoTrayContentKeys[2]". An empty
// list adds nothing.
void CheckKeys(const std::vector<ContentKey>& keys, const std::string& field,
               std::vector<std::string>& problems) {
    for (size_t i = 0; i < keys.size(); ++i)
        if (!IsNamedContentKey(keys[i]))
            problems.push_back(field + "[" + std::to_string(i) + "]: " + ContentKeyName(keys[i]) +
                               " is no content key");
}

std::vector<std::string> CheckUnlockContentSettings(const UnlockContentSettings& s) {
    std::vector<std::string> problems;
    for (size_t i = 0; i < s.lockedPaidContentKeys.size(); ++i) {
        const auto& paid = s.lockedPaidContentKeys[i];
        const std::string field = "lockedPaidContentKeys[" + std::to_string(i) + "]";
        // A single key goes in as a list of one, so its path ends in an extra [0], as in
        // "lockedPaidContentKeys[1].key[0]".
        CheckKeys({paid.key}, field + ".key", problems);
        // A price of 0 is reported as well as a negative one.
        if (paid.price <= 0)
            problems.push_back(field + ".price: a price is above 0, found " + std::to_string(paid.price));
    }
    CheckKeys(s.rewardedVideoTrayContentKeys, "rewardedVideoTrayContentKeys", problems);
    CheckKeys(s.initialUnlockedContentKeys, "initialUnlockedContentKeys", problems);
    CheckKeys(s.initialUnlockedContentKeysForReview, "initialUnlockedContentKeysForReview", problems);
    // A main key and the keys bound to it are checked apart, so one entry can give several
    // problems.
    for (size_t i = 0; i < s.bindContentData.size(); ++i) {
        const std::string field = "bindContentData[" + std::to_string(i) + "]";
        CheckKeys({s.bindContentData[i].mainKey}, field + ".mainKey", problems);
        CheckKeys(s.bindContentData[i].dependedKeys, field + ".dependedKeys", problems);
    }
    for (size_t i = 0; i < s.data.size(); ++i) {
        const auto& entry = s.data[i];
        const std::string field = "data[" + std::to_string(i) + "]";
        CheckKeys({entry.key}, field + ".key", problems);
        // Day 0 passes, and no upper limit is set here.
        if (entry.unlockDayIndex < 0)
            problems.push_back(field + ".unlockDayIndex: negative day " +
                               std::to_string(entry.unlockDayIndex));
        if (entry.unlockLevelIndex < 0 || entry.unlockLevelIndex > 2)
            problems.push_back(field + ".unlockLevelIndex: stage " + std::to_string(entry.unlockLevelIndex) +
                               " is not 0, 1 or 2");
    }
    return problems;
}

std::vector<std::string> CheckVipContentSettings(const VipContentSettings& s) {
    std::vector<std::string> problems;
    CheckKeys(s.contentKeys, "contentKeys", problems);
    return problems;
}

}  // namespace

void StateAssets::RegisterChecks() {
    AssetChecks::RegisterType<UnlockContentSettings>(UnlockContentSettings::ResourcePath, [](const UnlockContentSettings& u) {
        // The asset's own values are checked first, so their problems are listed even when the
        // assets needed for the comparison fail to load.
        std::vector<std::string> problems = CheckUnlockContentSettings(u);
        // Against the catalogue, the names, the gifts and the VIP content.
        // (A missing or broken one is reported by its own check.)
        const auto* storage = engine::Assets::TryLoad<StorageSettings>(StorageSettings::ResourcePath);
        const auto* names = engine::Assets::TryLoad<ContentKeysData>(ContentKeysData::ResourcePath);
        const auto* gifts = engine::Assets::TryLoad<GiftSettings>(GiftSettings::ResourcePath);
        const auto* vip = engine::Assets::TryLoad<VipContentSettings>(VipContentSettings::ResourcePath);
        // The catalogue and the names are both needed, as they are dereferenced for the call;
        // gifts and VIP content are handed on as pointers that may be null.
        if (storage && names)
            for (auto& p : ContentChecks::Offers(u, *storage, *names, gifts, vip)) problems.push_back(std::move(p));
        return problems;
    });
    // CheckVipContentSettings is passed as it stands, because it needs only its own asset, unlike
    // the check above.
    AssetChecks::RegisterType<VipContentSettings>(VipContentSettings::ResourcePath, CheckVipContentSettings);
    AssetChecks::RegisterType<ContentKeysData>(ContentKeysData::ResourcePath, ContentChecks::KeysData);
    AssetChecks::RegisterType<GiftSettings>(GiftSettings::ResourcePath, ContentChecks::Gifts);
    AssetChecks::RegisterType<FlexibleHolderSettings>(FlexibleHolderSettings::ResourcePath, ContentChecks::Trays);
    AssetChecks::RegisterType<LevelsSettings>(LevelsSettings::ResourcePath, ContentChecks::Slots);
    AssetChecks::RegisterType<LikeBarSettings>(LikeBarSettings::ResourcePath, ContentChecks::LikeBars);
    AssetChecks::RegisterType<SpotBonusProgressBarSettings>(SpotBonusProgressBarSettings::ResourcePath,
                                                            ContentChecks::SpotBonuses);
}

}  // namespace tw
