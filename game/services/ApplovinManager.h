// The rewarded-video facade over the ad service: one instance for the whole run. It starts
// the SDK with its privacy flags, keeps one rewarded ad loaded (failed loads retried after
// 2^min(6, n) s of game time), shows it for a caller and hands the reward to that caller
// only, and reports every paid impression as "ad_impression".
#pragma once

#include <functional>
#include <string>

#include "engine/services/AdRevenueEvents.h"
#include "engine/services/AdService.h"
#include "game/framework/Singleton.h"
#include "game/services/GAManager.h"

namespace tw {

class ApplovinManager : public KeptInstance<ApplovinManager> {
public:
    using RVAnalyticsType = GAManager::RVAnalyticsType;
    using RVAnalyticsContentType = GAManager::RVAnalyticsContentType;

    // The name of the ad-mediation platform in "ad_impression".
    static constexpr const char* AdPlatform = "local_ads";

    bool isSdkInitialized = false;
    int rewardedRetryAttempt = 0;
    std::function<void()> rewardedCallback;
    std::function<void()> notRewardedCallback;

    // Seconds before the load after `attempt` failures in a row: 2, 4, ... 64, then 64.
    static float RetryDelay(int attempt);

    bool IsRewardedVideoReady() const;
    // Not ready: nothing happens and neither callback ever runs. Otherwise shows the ad under
    // the type's name and keeps the pair for this show: `rewardedCallback` runs once when the
    // reward comes, `notRewardedCallback` when the ad closes.
    void ShowRewardedAd(std::function<void()> rewardedCallback, std::function<void()> notRewardedCallback,
                        RVAnalyticsType type, RVAnalyticsContentType contentType = RVAnalyticsContentType::None);

    void Awake() override;
    void Start() override;

private:
    engine::platform::AdService* Ads() const;
    const std::string& UnitId() const;
    void OnSdkInitialized();
    void LoadRewardedAd();
    void OnRewardedAdLoaded();
    void OnRewardedAdLoadFailed(const std::string& errorCode);
    void OnRewardedAdDisplayFailed(const std::string& errorCode);
    void OnRewardedAdHidden();
    void OnRewardedAdReceivedReward(const std::string& placement);
    static void OnAdRevenuePaidEvent(const std::string& adUnitId, const engine::platform::AdInfo& adInfo);

    engine::platform::AdService* ads_ = nullptr;
    bool showing_ = false;
};

}  // namespace tw
