// The local stand-in for the ad-mediation SDK. A rewarded ad is "loaded" about a second of
// real time after a load is asked for; showing it puts a full-screen video above every
// canvas: a 5 s countdown in real time and a close button. Watched to the end it reports
// the reward and then hides; closed early it only hides. The video screen swallows every
// tap, so nothing reaches the game beneath. Two further modes exercise the failure paths:
// never ready (loads never finish) and failing loads ("NO_FILL").
#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/services/AdService.h"

namespace engine::platform {

enum class LocalAdMode { Ready, NeverReady, FailLoading };
// "" and "ready" give Ready; "never_ready", "fail_loading"; anything else Ready with a warning.
LocalAdMode ParseLocalAdMode(const std::string& text);

class LocalAdService : public AdService {
public:
    static constexpr float LoadSeconds = 1.0f;
    static constexpr float VideoSeconds = 5.0f;
    static constexpr int ScreenSortingOrder = 30000;  // above every canvas of the game
    static constexpr const char* NetworkName = "Local Video";

    explicit LocalAdService(LocalAdMode mode = LocalAdMode::Ready);
    ~LocalAdService() override;

    void SetHasUserConsent(bool consent) override { consent_ = consent; }
    void SetIsAgeRestrictedUser(bool restricted) override { ageRestricted_ = restricted; }
    void SetDoNotSell(bool doNotSell) override { doNotSell_ = doNotSell; }
    void Initialize(const std::string& sdkKey) override;
    bool IsInitialized() const override { return initialized_; }
    bool HasUserConsent() const override { return consent_; }

    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) const override;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) override;

    LocalAdMode mode() const { return mode_; }
    bool ageRestrictedUser() const { return ageRestricted_; }
    bool doNotSell() const { return doNotSell_; }
    // The video on screen, or none.
    GameObject* videoScreen() const { return screen_.get(); }
    // Ends the video on screen as if the player closed it (before the end: no reward).
    void CloseVideo();

    // One impression's revenue, in US dollars.
    static constexpr double ImpressionRevenue = 0.012;

private:
    friend class LocalVideoScreen;
    void Finish(bool watched);

    LocalAdMode mode_;
    bool consent_ = false;
    bool ageRestricted_ = false;
    bool doNotSell_ = false;
    bool initialized_ = false;
    bool loading_ = false;
    bool loaded_ = false;
    std::string loadedUnit_;
    std::string showingUnit_;
    std::string showingPlacement_;
    Ref<GameObject> screen_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine::platform
