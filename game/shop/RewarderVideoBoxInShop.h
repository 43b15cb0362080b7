// The money box on the shop's counter: it shakes every few seconds; a tap (while a video is
// ready) pops it and its zone starts the video, and the box's collider goes off, so one box
// gives at most one video per enable. The reward pays monetaryReward and hides the box.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "game/framework/IRewardedVideoZone.h"
#include "game/framework/ShakeLoop.h"
#include "game/services/RewardedVideoZones.h"

namespace tw {

class RewarderVideoBoxInShop : public engine::Component,
                               public IRewardedVideoZone,
                               public engine::ui::IPointerClickHandler {
public:
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::Ref<engine::GameObject> rewardBox;
    engine::vec3 scaleUpDox{1.25f};
    float monetaryReward = 100.0f;
    engine::Ref<RewardedVideoZone> rewardedVideoZone;
    bool IsEnabled = true;
    engine::vec3 startBoxScale{1.0f};
    ShakeLoop shake;

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnPointerClick(engine::ui::PointerEventData& e) override;
    void SetButtonEnabled(bool enabled) override { IsEnabled = enabled; }
    bool IsRewardedVideoReady() const override { return RewardedVideoZone::IsRewardedVideoAvailable(); }
    void OnAdFailed() { IsEnabled = true; }

private:
    engine::Routine Pop();
    void OnReward();
    engine::Subscription reward_;
};

}  // namespace tw
