/*
 * The int and bool getters turn their default into text, ask the running analytics service for the
 * key with that text as fallback, and parse the answer back to the wanted type. With no services
 * running the fallback text itself comes back and goes through the same parse. Text that fails the
 * parse is logged once and replaced by the default, while the string getters return what they
 * receive unparsed. The named getters tie a key to its DefaultRemoteConfig field.
 */
#include "game/services/GameAnalyticsRemoteConfigs.h"

#include <algorithm>
#include <climits>
#include <set>

#include "engine/core/Log.h"
#include "engine/services/PlatformServices.h"
#include "game/services/DefaultRemoteConfig.h"

namespace tw {

namespace {

std::string RemoteText(const std::string& key, const std::string& fallback) {
    auto* s = engine::platform::PlatformServices::Current();
    return s ? s->analytics().GetRemoteConfigsValueAsString(key, fallback) : fallback;
}

// A remote value that is not of its key's type: said once per key and value, then its default.
void WarnOnce(const std::string& key, const std::string& text, const char* expected) {
    // The set lasts as long as the process and holds key and text together, so a getter called
    // every frame logs one line, while a different bad text for the same key is logged again.
    static std::set<std::pair<std::string, std::string>> warned;
    if (warned.insert({key, text}).second)
        engine::Log::Warning("Remote value \"{}\" = \"{}\" is not {}; the game uses its default", key, text,
                             expected);
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

bool GameAnalyticsRemoteConfigs::TryParseInt(const std::string& text, int& out) {
    size_t i = 0, end = text.size();
    while (i < end && IsSpace(text[i])) ++i;
    while (end > i && IsSpace(text[end - 1])) --end;
    // Empty or all-space text fails here. On every failing path out keeps the value the caller
    // gave it.
    if (i == end) return false;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') {
        negative = text[i] == '-';
        ++i;
    }
    if (i == end) return false;
    long long value = 0;
    for (; i < end; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
        // One past INT_MAX is let through because "-2147483648" needs 2147483648 before its sign
        // is applied. Anything larger stops at once, so value cannot overflow however many digits
        // follow.
        if (value > static_cast<long long>(INT_MAX) + 1) return false;
    }
    if (negative) value = -value;
    // Settles the one value the loop let through early: "2147483648" fails, "-2147483648" passes.
    if (value > INT_MAX || value < INT_MIN) return false;
    out = static_cast<int>(value);
    return true;
}

int GameAnalyticsRemoteConfigs::GetRemoteConfigValue(const std::string& key, int defaultValue) {
    int value = 0;
    const std::string text = RemoteText(key, std::to_string(defaultValue));
    if (TryParseInt(text, value)) return value;
    WarnOnce(key, text, "a whole number within the int range");
    return defaultValue;
}

bool GameAnalyticsRemoteConfigs::GetRemoteConfigValue(const std::string& key, bool defaultValue) {
    int value = 0;
    const std::string text = RemoteText(key, defaultValue ? "1" : "0");
    // A number other than 1 means off, even where the default is true: "2" and "-1" give false
    // with no warning. Text such as "true" does not parse and gives the default.
    if (TryParseInt(text, value)) return value == 1;
    WarnOnce(key, text, "a number (1 for on)");
    return defaultValue;
}

std::string GameAnalyticsRemoteConfigs::GetRemoteConfigValue(const std::string& key,
                                                             const std::string& defaultValue) {
    return RemoteText(key, defaultValue);
}

// Without this overload a string literal as default would choose the bool version, because pointer
// to bool is a built-in conversion and ranks above the one to std::string. A null default reads as
// empty text.
std::string GameAnalyticsRemoteConfigs::GetRemoteConfigValue(const std::string& key,
                                                             const char* defaultValue) {
    return RemoteText(key, defaultValue ? defaultValue : "");
}

int GameAnalyticsRemoteConfigs::RequiredLevelToShowInAppReview() {
    return GetRemoteConfigValue("app_review_lvl", DefaultRemoteConfig::Get().requiredLevelToShowInAppReview);
}

int GameAnalyticsRemoteConfigs::AuctionParticipantBidSpreadRange() {
    // The clamp covers the remote value and the built-in default alike: 0 or -5 becomes 1.
    return std::max(1, GetRemoteConfigValue("bid_spread_range",
                                            DefaultRemoteConfig::Get().auctionParticipantBidSpreadRange));
}

bool GameAnalyticsRemoteConfigs::CanShowFirstWheel() {
    return GetRemoteConfigValue("welcoming_wheel", DefaultRemoteConfig::Get().isNeededWelcomingWheel);
}

bool GameAnalyticsRemoteConfigs::CanShowInstagramWheel() {
    return GetRemoteConfigValue("instagram_wheel", DefaultRemoteConfig::Get().isNeededInstagramWheel);
}

bool GameAnalyticsRemoteConfigs::CanShowBonusWheel() {
    return GetRemoteConfigValue("bonus_wheel", DefaultRemoteConfig::Get().isNeededBonusWheel);
}

// Also false while no platform services are running.
bool GameAnalyticsRemoteConfigs::IsReady() {
    auto* s = engine::platform::PlatformServices::Current();
    return s && s->analytics().IsRemoteConfigsReady();
}

}  // namespace tw
