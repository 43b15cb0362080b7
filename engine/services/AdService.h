// The ad-mediation service: start-up with privacy flags, one rewarded ad unit at a time
// (load, ready, show) and the unit's events. Events are raised on the main thread.
#pragma once

#include <string>

#include "engine/event/Event.h"
#include "engine/services/AdRevenueEvents.h"

namespace engine::platform {

class AdService {
public:
    virtual ~AdService() = default;

    virtual void SetHasUserConsent(bool consent) = 0;
    virtual void SetIsAgeRestrictedUser(bool restricted) = 0;
    virtual void SetDoNotSell(bool doNotSell) = 0;
    // Starts the SDK with its key; OnSdkInitialized follows (possibly on a later frame).
    virtual void Initialize(const std::string& sdkKey) = 0;
    virtual bool IsInitialized() const = 0;
    // False when the user has not consented (the caller may open the consent flow).
    virtual bool HasUserConsent() const = 0;

    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    // Shows the loaded ad under `placement`; a unit without a loaded ad raises display-failed.
    virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) = 0;

    Event<> OnSdkInitialized;
    // (ad unit id) / (ad unit id, error code name) / (ad unit id, placement) / (ad unit id, info)
    Event<const std::string&> OnRewardedAdLoaded;
    Event<const std::string&, const std::string&> OnRewardedAdLoadFailed;
    Event<const std::string&, const std::string&> OnRewardedAdDisplayFailed;
    Event<const std::string&> OnRewardedAdDisplayed;
    Event<const std::string&> OnRewardedAdClicked;
    Event<const std::string&> OnRewardedAdHidden;
    Event<const std::string&, const std::string&> OnRewardedAdReceivedReward;
    Event<const std::string&, const AdInfo&> OnRewardedAdRevenuePaid;
};

}  // namespace engine::platform
