/*
 * Turns level progress, the version string and paid ad impressions into calls on the attribution
 * service, and drops a report when no platform services exist. Milestones come from a fixed table,
 * with a stored flag for each that stops repeats. Revenue arrives through a subscription that
 * lasts until it is replaced or disposed of.
 */
#include "game/services/AppsflyerCustomEvents.h"

#include <cmath>

#include "engine/prefs/Prefs.h"
#include "engine/services/PlatformServices.h"

namespace tw {

namespace {

struct Milestone {
    int threshold;
    const char* key;
    const char* event;
};

// Keep the thresholds rising: UpdateLevel() stops at the first one above the current level. The
// key marks a milestone as sent, so changing it would send that milestone again.
constexpr Milestone kMilestones[] = {
    {3, AppsflyerCustomEvents::THREE_LEVELS_COMPLETED, "af_level_achieved3"},
    {5, AppsflyerCustomEvents::FIVE_LEVELS_COMPLETED, "af_level_achieved5"},
    {10, AppsflyerCustomEvents::TEN_LEVELS_COMPLETED, "af_level_achieved10"},
    {15, AppsflyerCustomEvents::FIFTEEN_LEVELS_COMPLETED, "af_level_achieved15"},
    {20, AppsflyerCustomEvents::TWENTY_LEVELS_COMPLETED, "af_level_achieved20"},
    {25, AppsflyerCustomEvents::TWENTY_FIVE_LEVELS_COMPLETED, "af_level_achieved25"},
    {30, AppsflyerCustomEvents::THIRTY_LEVELS_COMPLETED, "af_level_achieved30"},
};

void Send(const std::string& name, const std::map<std::string, std::string>& values) {
    if (auto* s = engine::platform::PlatformServices::Current()) s->attribution().SendEvent(name, values);
}

}  // namespace

void AppsflyerCustomEvents::UpdateLevel(int currentLevel) {
    for (const Milestone& m : kMilestones) {
        // With level 12 and the flags for 3 and 5 set, the loop skips those two, sends
        // af_level_achieved10 and stops at 15.
        if (m.threshold > currentLevel) break;
        if (engine::Prefs::GetInt(m.key, 0) == 1) continue;
        engine::Prefs::SetInt(m.key, 1);
        Send(m.event, {});
    }
}

void AppsflyerCustomEvents::SendVersion(const std::string& version) {
    Send("af_sub1", {{"af_game_version", version}});
}

void AppsflyerCustomEvents::InitializeAdRevenue() {
    // The old handler goes first, so one impression is not reported twice.
    revenueSubscription.Dispose();
    revenueSubscription =
        engine::platform::AdRevenueEvents::OnAdRevenuePaid.Subscribe(&AppsflyerCustomEvents::OnPaidEvent);
}

void AppsflyerCustomEvents::OnPaidEvent(const std::string& adUnitId, const engine::platform::AdInfo& adInfo) {
    auto* s = engine::platform::PlatformServices::Current();
    if (!s) return;
    engine::platform::AdRevenueReport report;
    report.networkName = adInfo.networkName;
    report.mediationNetwork = engine::platform::AdRevenueEvents::kMediationNetwork;
    // A NaN or infinite revenue becomes 0, and the impression is still reported.
    report.revenue = std::isfinite(adInfo.revenue) ? adInfo.revenue : 0.0;
    report.currency = "USD";
    report.additionalParameters = {{"country", adInfo.countryCode},
                                   {"ad_unit", adUnitId},
                                   {"ad_type", adInfo.adFormat},
                                   {"placement", adInfo.placement}};
    s->attribution().LogAdRevenue(report);
}

}  // namespace tw
