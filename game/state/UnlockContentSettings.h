// The designers' unlock rules ("Ingame/UnlockContentSettings"): the content unlocked from
// the first start, the content that unlocks with day and stage progress, the content bound
// to a key, the priced content and the content offered for a rewarded video. The lock and
// price-tag templates and the item tints belong here too and join with the content items.
#pragma once

#include <vector>

#include "engine/assets/JsonFields.h"
#include "game/framework/ResourceAsset.h"
#include "game/state/ContentKey.h"

namespace tw {

struct UnlockContentSettings {
    static constexpr const char* ResourcePath = "Ingame/UnlockContentSettings";

    struct PaidContent {
        ContentKey key = ContentKey::None;
        int price = 0;  // game money
    };
    struct BindContentData {
        ContentKey mainKey = ContentKey::None;
        std::vector<ContentKey> dependedKeys;  // unlocked together with mainKey
    };
    struct Data {
        ContentKey key = ContentKey::None;
        int unlockDayIndex = 0;
        int unlockLevelIndex = 0;  // the stage, 0 to 2
    };

    std::vector<PaidContent> lockedPaidContentKeys;
    std::vector<ContentKey> rewardedVideoTrayContentKeys;
    std::vector<ContentKey> initialUnlockedContentKeys;
    std::vector<ContentKey> initialUnlockedContentKeysForReview;
    std::vector<BindContentData> bindContentData;
    std::vector<Data> data;

    // The loaded asset, shared by everything that reads the unlock rules.
    static inline ResourceAsset<UnlockContentSettings> asset{ResourcePath};

    // During the store's review phase the review list replaces the initial list (in memory,
    // for the rest of the run). Called by the remote values before the save is initialised.
    void InitializeConfig(bool isReviewPhase);
    const std::vector<ContentKey>& InitialUnlockedContentKeys() const { return initialUnlockedContentKeys; }
    const std::vector<BindContentData>& BindContentDataArray() const { return bindContentData; }
    const std::vector<Data>& AllData() const { return data; }
    // The dependedKeys of the first entry for mainKey, or none.
    std::vector<ContentKey> GetDependedContentKeys(ContentKey mainKey) const;
};

TW_FIELDS(UnlockContentSettings::PaidContent, key, price)
TW_FIELDS(UnlockContentSettings::BindContentData, mainKey, dependedKeys)
TW_FIELDS(UnlockContentSettings::Data, key, unlockDayIndex, unlockLevelIndex)
TW_FIELDS(UnlockContentSettings, lockedPaidContentKeys, rewardedVideoTrayContentKeys,
          initialUnlockedContentKeys, initialUnlockedContentKeysForReview, bindContentData, data)

}  // namespace tw
