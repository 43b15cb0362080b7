// The rewarded triggers: a trigger starts a video with its own handler as the reward, and
// raises OnShouldGiveReward(itself) when the reward comes; the feature that subscribed
// grants the prize. A reward that arrives after the trigger is gone does nothing.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/event/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "game/framework/IRewardedVideoZone.h"
#include "game/services/GAManager.h"
#include "game/state/ContentKey.h"

#include <functional>

namespace tw {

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
    bool IsRewardedVideoReady() const override;
    void OnClick();

private:
    engine::Subscription click_;
};

// A tappable scene object (the shop's money box, a tray item's lock): a press and release
// over its collider (or a child's) is its click.
class RewardedVideoZone : public engine::Component, public IRewardedVideoZone, public engine::ui::IPointerClickHandler {
public:
    GAManager::RVAnalyticsType rvAnalyticsType = GAManager::RVAnalyticsType::content;
    GAManager::RVAnalyticsContentType rvAnalyticsContentType = GAManager::RVAnalyticsContentType::None;
    bool IsEnabled = true;

    // The pointer clicked the zone's object.
    void OnPointerClick();
    void OnPointerClick(engine::ui::PointerEventData&) override { OnPointerClick(); }
    void SetButtonEnabled(bool enabled) override { IsEnabled = enabled; }
    bool IsRewardedVideoReady() const override { return IsRewardedVideoAvailable(); }
    static bool IsRewardedVideoAvailable();
    // When set, the content type reported at the click (a tray lock reads its item's kind).
    std::function<GAManager::RVAnalyticsContentType()> contentTypeSource;

    // The trigger of a tray item's video lock (its content type follows the item's kind).
    static void AddToContentLock(engine::GameObject& lock);
    static GAManager::RVAnalyticsContentType ContentTypeOf(ContentKey key);
};

}  // namespace tw
