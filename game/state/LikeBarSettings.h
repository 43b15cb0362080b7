// The social feed's like bars ("Ingame/LikesSettings"), walked in order: each fills between
// its likes and adds its multiplier to the player's likes multiplier.
#pragma once

#include <vector>

#include "engine/assets/JsonFields.h"
#include "game/framework/ResourceAsset.h"
#include "game/state/RewardContent.h"

namespace tw {

struct LikeBarSettings {
    static constexpr const char* ResourcePath = "Ingame/LikesSettings";

    struct LikeBar {
        int minLikesAmount = 0;
        int maxLikesAmount = 0;
        std::vector<RewardContent> giftsForLikeProgress;  // not read
        float additionalLikesMultiplier = 0.0f;
    };
    std::vector<LikeBar> likeBarsSettings;

    static inline ResourceAsset<LikeBarSettings> asset{ResourcePath};
};
TW_FIELDS(LikeBarSettings::LikeBar, minLikesAmount, maxLikesAmount, giftsForLikeProgress, additionalLikesMultiplier)
TW_FIELDS(LikeBarSettings, likeBarsSettings)

}  // namespace tw
