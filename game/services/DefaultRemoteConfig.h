// The built-in defaults of the analytics service's remote values, used whenever the
// service has no value for a key. One asset of this type.
#pragma once

#include "engine/assets/JsonFields.h"

namespace tw {

struct DefaultRemoteConfig {
    static constexpr const char* ResourcePath = "Configs/DefaultRemoteConfig";
    int requiredLevelToShowInAppReview = 3;      // "app_review_lvl"
    int auctionParticipantBidSpreadRange = 500;  // "bid_spread_range"
    bool isNeededWelcomingWheel = true;          // "welcoming_wheel"
    bool isNeededInstagramWheel = true;          // "instagram_wheel"
    bool isNeededBonusWheel = true;              // "bonus_wheel"

    // The asset, or the defaults above when it cannot be loaded.
    static const DefaultRemoteConfig& Get();
};
TW_FIELDS(DefaultRemoteConfig, requiredLevelToShowInAppReview, auctionParticipantBidSpreadRange,
          isNeededWelcomingWheel, isNeededInstagramWheel, isNeededBonusWheel)

}  // namespace tw
