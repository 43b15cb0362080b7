/*
 * Runs rewarded ads through a cycle of load, show, close or fail, and load again. Awake() finds
 * the ad service, Start() sets the privacy flags and initializes the SDK, and the SDK's signal
 * then attaches the ad handlers and requests the first ad. ShowRewardedAd() stores the caller's
 * two callbacks and sets showing_; the reward, hidden and display-failed handlers run or drop
 * them. Since showing_ blocks a second show, the stored pair belongs to one ad at a time.
 */
#include "game/services/ApplovinManager.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/services/PlatformServices.h"
#include "engine/tween/Tweens.h"

namespace tw {

namespace {
// UnitId() returns a reference, so its fallback needs storage that outlives the call; a temporary
// would dangle.
const std::string kNoUnit;
}

// The cap applies to the exponent: attempt 3 gives 8 s, while attempt 9 is cut to 6 and gives 64
// s.
float ApplovinManager::RetryDelay(int attempt) {
    return std::pow(2.0f, static_cast<float>(std::min(6, attempt)));
}

engine::platform::AdService* ApplovinManager::Ads() const { return ads_; }

const std::string& ApplovinManager::UnitId() const {
    engine::platform::PlatformServices* s = engine::platform::PlatformServices::Current();
    return s ? s->settings().rewardedAdUnitId : kNoUnit;
}

void ApplovinManager::Awake() {
    KeptInstance<ApplovinManager>::Awake();
    // A copy that is not the kept instance leaves ads_ null, which makes Start() return before it
    // touches the SDK.
    if (Instance() != this) return;
    if (auto* s = engine::platform::PlatformServices::Current()) ads_ = &s->ads();
}

void ApplovinManager::Start() {
    auto* s = engine::platform::PlatformServices::Current();
    if (!ads_ || !s) return;
    // No consent question is asked: consent given, not age-restricted, do not sell.
    ads_->SetHasUserConsent(true);
    ads_->SetIsAgeRestrictedUser(false);
    ads_->SetDoNotSell(true);
    // Subscribed before Initialize() so that the completion signal cannot be raised unheard.
    ads_->OnSdkInitialized.Subscribe(*this, [this] { OnSdkInitialized(); });
    ads_->Initialize(s->settings().adSdkKey);
}

void ApplovinManager::OnSdkInitialized() {
    // A repeated signal would subscribe the handlers again, and one ad event would then be handled
    // twice.
    if (isSdkInitialized) return;
    isSdkInitialized = true;
    engine::Log::Info("Ad SDK initialized");
    engine::platform::AdService& ads = *ads_;
    ads.OnRewardedAdLoaded.Subscribe(*this, [this](const std::string&) { OnRewardedAdLoaded(); });
    ads.OnRewardedAdLoadFailed.Subscribe(
        *this, [this](const std::string&, const std::string& code) { OnRewardedAdLoadFailed(code); });
    ads.OnRewardedAdDisplayFailed.Subscribe(
        *this, [this](const std::string&, const std::string& code) { OnRewardedAdDisplayFailed(code); });
    ads.OnRewardedAdDisplayed.Subscribe(*this, [](const std::string&) { engine::Log::Info("Rewarded ad displayed"); });
    ads.OnRewardedAdClicked.Subscribe(*this, [](const std::string&) { engine::Log::Info("Rewarded ad clicked"); });
    ads.OnRewardedAdHidden.Subscribe(*this, [this](const std::string&) { OnRewardedAdHidden(); });
    ads.OnRewardedAdReceivedReward.Subscribe(
        *this, [this](const std::string&, const std::string& placement) { OnRewardedAdReceivedReward(placement); });
    ads.OnRewardedAdRevenuePaid.Subscribe(
        *this, [](const std::string&, const engine::platform::AdInfo&) { engine::Log::Info("Rewarded ad revenue paid"); });
    engine::platform::AdRevenueEvents::OnAdRevenuePaid.Subscribe(*this, &ApplovinManager::OnAdRevenuePaidEvent);
    LoadRewardedAd();
}

void ApplovinManager::LoadRewardedAd() {
    if (ads_) ads_->LoadRewardedAd(UnitId());
}

bool ApplovinManager::IsRewardedVideoReady() const {
    return isSdkInitialized && ads_ && !showing_ && ads_->IsRewardedAdReady(UnitId());
}

void ApplovinManager::ShowRewardedAd(std::function<void()> rewarded, std::function<void()> notRewarded,
                                     RVAnalyticsType type, RVAnalyticsContentType contentType) {
    // This also refuses while an ad is showing, when a second call would overwrite the callbacks
    // of the first.
    if (!IsRewardedVideoReady()) return;
    // The pair belongs to this show from before it starts until it is hidden.
    rewardedCallback = std::move(rewarded);
    notRewardedCallback = std::move(notRewarded);
    showing_ = true;
    // Sent before the ad appears, so it counts show requests, including those that then fail to
    // display.
    GAManager::SendRewardedVideoShowEvent(type, contentType);
    ads_->ShowRewardedAd(UnitId(), std::string(GAManager::Name(type)));
}

void ApplovinManager::OnRewardedAdLoaded() {
    rewardedRetryAttempt = 0;
    engine::Log::Info("Rewarded ad loaded");
}

void ApplovinManager::OnRewardedAdLoadFailed(const std::string& errorCode) {
    // Counted before the delay is computed, so the first failure waits 2 s and the second 4 s; a
    // successful load sets the count back to 0.
    ++rewardedRetryAttempt;
    const float delay = RetryDelay(rewardedRetryAttempt);
    engine::Log::Info("Rewarded ad failed to load with error code: {}", errorCode);
    // The lambda holds a bare `this`, so the delayed call is linked to this component.
    engine::tween::DelayedCall(delay, [this] { LoadRewardedAd(); }).SetLink(*this);
}

void ApplovinManager::OnRewardedAdDisplayFailed(const std::string& errorCode) {
    engine::Log::Info("Rewarded ad failed to display with error code: {}", errorCode);
    // Nothing was shown, so both callbacks are dropped without running, and a fresh ad is
    // requested.
    showing_ = false;
    rewardedCallback = nullptr;
    notRewardedCallback = nullptr;
    LoadRewardedAd();
}

void ApplovinManager::OnRewardedAdHidden() {
    engine::Log::Info("Rewarded ad dismissed");
    showing_ = false;
    // Moved out, with the state cleared, before it is called: the callback may then show another
    // ad without this handler wiping the new pair. It runs whether or not a reward came.
    auto closed = std::move(notRewardedCallback);
    rewardedCallback = nullptr;
    notRewardedCallback = nullptr;
    LoadRewardedAd();
    if (closed) closed();
}

void ApplovinManager::OnRewardedAdReceivedReward(const std::string& placement) {
    engine::Log::Info("Rewarded ad received reward, placement: {}", placement);
    // A moved-from std::function has unspecified content, hence the explicit null. The ad is
    // counted before the reward runs, and not at all when no callback is waiting.
    auto reward = std::move(rewardedCallback);
    rewardedCallback = nullptr;  // one reward per show
    if (!reward) return;
    GAManager::watchedAdsPerLevelContainer().AddRewardedVideo();
    reward();
}

void ApplovinManager::OnAdRevenuePaidEvent(const std::string& adUnitId, const engine::platform::AdInfo& adInfo) {
    auto* s = engine::platform::PlatformServices::Current();
    if (!s) return;
    // ordered_json keeps the fields in the order they are added here.
    nlohmann::ordered_json p;
    p["ad_platform"] = AdPlatform;
    p["ad_source"] = adInfo.networkName;
    p["ad_unit_name"] = adUnitId;
    p["ad_format"] = adInfo.adFormat;
    p["value"] = adInfo.revenue;
    p["currency"] = "USD";
    s->remoteConfig().LogEvent("ad_impression", p);
}

}  // namespace tw
