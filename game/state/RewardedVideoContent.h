// The rewarded-video lock over a tray item: it keeps the item it locks, takes away its drag
// collider and keeps its own size on any item. Its trigger (found on the lock as an
// IRewardedVideoZone) starts the video; the reward obtains the item, gives back its drag
// collider and hides the lock. A claw-machine prize cannot be bought so: its lock is tinted,
// still and off.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/event/Event.h"
#include "engine/ui/CanvasGroup.h"
#include "game/framework/ShakeLoop.h"

namespace tw {

class ToyCreateItem;
class IRewardedVideoZone;

class RewardedVideoContent : public engine::Component {
public:
    engine::Ref<ToyCreateItem> toyCreateItem;
    engine::Ref<engine::GameObject> visualLock;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    bool isNeededAdditionalVisual = false;
    ShakeLoop shake;

    virtual void Initialize(ToyCreateItem& item, bool isNeededAdditionalVisual);
    virtual void Deinitialize();
    // The lock's trigger (a component of this object implementing the trigger interface).
    IRewardedVideoZone* rewardedVideoZone() const;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void ApplyAdditionalVisual(ToyCreateItem& item);
    void OnReward();
    engine::Subscription reward_;
};

}  // namespace tw
