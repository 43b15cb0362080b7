// The designers' unlock rules ("Ingame/UnlockContentSettings"): the content unlocked from
// the first start, the content that unlocks with day and stage progress, the content bound
// to a key, the priced content and the content offered for a rewarded video; the price tag,
// video lock and "new" marker templates (prefab names) and the tints of content items.
#pragma once

#include <string>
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

    // Price tags per kind (the painter tag serves spray colours and paint cans).
    std::string paidToyLocker, paidMaterialLocker, paidPainterLocker, paidAccesoirLocker, paidStickerLocker;
    std::vector<PaidContent> lockedPaidContentKeys;
    // Video locks per kind.
    std::string rewardedVideoContentToy, rewardedVideoContentMaterial, rewardedVideoContentAccesoir,
        rewardedVideoContentPainter, rewardedVideoContentPaintingCan, rewardedVideoContentSticker;
    std::vector<ContentKey> rewardedVideoTrayContentKeys;
    std::vector<ContentKey> initialUnlockedContentKeys;
    std::vector<ContentKey> initialUnlockedContentKeysForReview;
    std::vector<BindContentData> bindContentData;
    std::vector<Data> data;
    std::string MarkerNew;  // the "new" marker template
    // Tints: an owned toy on the rack, a toy not owned, a toy offered for a video, and
    // content locked that no video can buy.
    engine::Color LockedColor{0.55f, 0.55f, 0.6f, 1.0f};
    engine::Color UnlockedColor = engine::Color::white();
    engine::Color RewardColor{1.0f, 0.93f, 0.6f, 1.0f};
    engine::Color LockedRewardedColor{0.45f, 0.45f, 0.5f, 1.0f};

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
    // The first progress entry with that key.
    bool TryFindData(ContentKey key, Data& result) const;
    // The price of the key's first priced entry (0 when it has none).
    int PriceOf(ContentKey key) const;
};

TW_FIELDS(UnlockContentSettings::PaidContent, key, price)
TW_FIELDS(UnlockContentSettings::BindContentData, mainKey, dependedKeys)
TW_FIELDS(UnlockContentSettings::Data, key, unlockDayIndex, unlockLevelIndex)
TW_FIELDS(UnlockContentSettings, paidToyLocker, paidMaterialLocker, paidPainterLocker, paidAccesoirLocker,
          paidStickerLocker, lockedPaidContentKeys, rewardedVideoContentToy, rewardedVideoContentMaterial,
          rewardedVideoContentAccesoir, rewardedVideoContentPainter, rewardedVideoContentPaintingCan,
          rewardedVideoContentSticker, rewardedVideoTrayContentKeys, initialUnlockedContentKeys,
          initialUnlockedContentKeysForReview, bindContentData, data, MarkerNew, LockedColor, UnlockedColor,
          RewardColor, LockedRewardedColor)

}  // namespace tw
