// The analytics service's remote values with their built-in defaults (DefaultRemoteConfig,
// read at every call). A value that is missing or does not parse gives the default.
#pragma once

#include <string>

namespace tw {

class GameAnalyticsRemoteConfigs {
public:
    // The text parsed as a whole integer (spaces around it allowed), else the default.
    static int GetRemoteConfigValue(const std::string& key, int defaultValue);
    // An integer text reads (value == 1); any other text gives the default.
    static bool GetRemoteConfigValue(const std::string& key, bool defaultValue);
    static std::string GetRemoteConfigValue(const std::string& key, const std::string& defaultValue);
    static std::string GetRemoteConfigValue(const std::string& key, const char* defaultValue);

    static int RequiredLevelToShowInAppReview();  // "app_review_lvl"
    // "bid_spread_range", at least 1: it is the size of the bidders' random range.
    static int AuctionParticipantBidSpreadRange();
    static bool CanShowFirstWheel();      // "welcoming_wheel"
    static bool CanShowInstagramWheel();  // "instagram_wheel"
    static bool CanShowBonusWheel();      // "bonus_wheel"

    // The analytics service reports its remote values ready (the start-up waits for it).
    static bool IsReady();

    // C#-style integer parse: optional spaces, an optional sign, decimal digits, in range.
    static bool TryParseInt(const std::string& text, int& out);
};

}  // namespace tw
