// The gifts ("Ingame/GiftSettings"): content handed out in sequence or at random, and money.
#pragma once

#include <vector>

#include "engine/assets/JsonFields.h"
#include "game/framework/ResourceAsset.h"
#include "game/state/RewardContent.h"
#include "game/state/RewardCurrency.h"

namespace tw {

struct GiftSettings {
    static constexpr const char* ResourcePath = "Ingame/GiftSettings";

    float showGiftDelay = 1.2f;  // not read
    std::vector<RewardContent> SequenceRewardContents;
    std::vector<RewardContent> RandomRewardContents;
    std::vector<tw::RewardCurrency> RewardCurrency;

    static inline ResourceAsset<GiftSettings> asset{ResourcePath};

    // The sequence gifts, then the random ones.
    std::vector<const tw::RewardContent*> RewardContents() const;
    // Whether any content gift holds the key (from the loaded asset; false without it).
    static bool IsGiftContent(ContentKey key);
};
TW_FIELDS(GiftSettings, showGiftDelay, SequenceRewardContents, RandomRewardContents, RewardCurrency)

}  // namespace tw
