// The rewarded triggers: a trigger starts a video with its own handler as the reward, and
// raises OnShouldGiveReward(itself) when the reward comes; the feature that subscribed
// grants the prize. A reward that arrives after the trigger is gone does nothing.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/event/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/services/GAManager.h"

namespace tw {

class IRewardedVideoZone {
public:
    virtual ~IRewardedVideoZone() = default;
    engine::Event<IRewardedVideoZone&> OnShouldGiveReward;
    virtual void SetButtonEnabled(bool enabled) = 0;
};

// A UI button: dimmed to half while no video is ready (it stays tappable).
class RewardedVideoButton : public engine::Component, public IRewardedVideoZone {
public:
    GAManager::RVAnalyticsType rvAnalyticsType = GAManager::RVAnalyticsType::result_screen;
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void SetButtonEnabled(bool enabled) override;
    void OnClick();

private:
    engine::Subscription click_;
};

// A tappable scene object (the shop's money box, a tray item's lock).
class RewardedVideoZone : public engine::Component, public IRewardedVideoZone {
public:
    GAManager::RVAnalyticsType rvAnalyticsType = GAManager::RVAnalyticsType::content;
    GAManager::RVAnalyticsContentType rvAnalyticsContentType = GAManager::RVAnalyticsContentType::None;
    bool IsEnabled = true;

    // The pointer clicked the zone's object.
    void OnPointerClick();
    void SetButtonEnabled(bool enabled) override { IsEnabled = enabled; }
    static bool IsRewardedVideoAvailable();
};

}  // namespace tw
