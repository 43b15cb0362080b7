// The attribution reports: one-time level milestones (flags kept in the preference store),
// the running application version, and the revenue of every paid ad impression.
#pragma once

#include <string>

#include "engine/event/Event.h"
#include "engine/services/AdRevenueEvents.h"

namespace tw {

class AppsflyerCustomEvents {
public:
    static constexpr const char* THREE_LEVELS_COMPLETED = "3_LEVELS_COMPLETED";
    static constexpr const char* FIVE_LEVELS_COMPLETED = "5_LEVELS_COMPLETED";
    static constexpr const char* TEN_LEVELS_COMPLETED = "10_LEVELS_COMPLETED";
    static constexpr const char* FIFTEEN_LEVELS_COMPLETED = "15_LEVELS_COMPLETED";
    static constexpr const char* TWENTY_LEVELS_COMPLETED = "20_LEVELS_COMPLETED";
    static constexpr const char* TWENTY_FIVE_LEVELS_COMPLETED = "25_LEVELS_COMPLETED";
    static constexpr const char* THIRTY_LEVELS_COMPLETED = "30_LEVELS_COMPLETED";

    // currentLevel: completed levels counted from 1. Sends every milestone reached that was
    // never sent on this installation, in rising order; each flag is stored before its event.
    static void UpdateLevel(int currentLevel);
    // "af_sub1" with "af_game_version" = version.
    static void SendVersion(const std::string& version);
    // Reports every paid ad impression from now on (once per run; a second call replaces
    // the first subscription).
    static void InitializeAdRevenue();
    static void OnPaidEvent(const std::string& adUnitId, const engine::platform::AdInfo& adInfo);

private:
    static inline engine::Subscription revenueSubscription;
};

}  // namespace tw
