// The bonus bubbles' manager on the UI: spawns the next group of bubbles in turn (from the
// shop loop and at each accessory station), pays free bubbles at once and offers the others
// for a rewarded video.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/bonus/BubbleBonus.h"

namespace tw {

class BubbleBonusUIController;

class BubbleBonusController : public engine::Component {
public:
    engine::Ref<engine::ui::RectTransform> bubblesParent;
    // The bubble templates: each builds one bubble under the given parent.
    std::function<BubbleBonus*(engine::Transform& parent)> freeBubbleBonusPrefab;
    std::function<BubbleBonus*(engine::Transform& parent)> rewardedBubbleBonusPrefab;
    engine::Ref<BubbleBonusUIController> bubbleBonusUIController;
    std::vector<engine::Ref<engine::ui::RectTransform>> spawnPoints;
    float lastTouchTime = 0.0f;
    float lastBonusTime = 0.0f;

    // The live one in the loaded scenes, if any (it is never made on demand).
    static BubbleBonusController* Find();

    void RequestBubbleGroupSpawn(bool isInShop);
    std::vector<BubbleBonus::BonusInside> GetContentInsideBubbleBonusGroup();
    BubbleBonus::BonusInside ConfigureBonus(BubbleBonusesData::Bonus& bonus);
    BubbleBonus* SpawnBubble(const BubbleBonus::BonusInside& bonusInside);
    void OnBubbleTapped(BubbleBonus& bubbleBonus);
    void OnBubbleHidded(BubbleBonus& bubbleBonus);
    static void GiveReward(const BubbleBonus::BonusInside& bonus);
    BubbleBonus::BonusInside GetContentInsideBubbleBonus();
    float DeltaTimeBetweenBonuses() const;
    // The picture a bubble shows for a key.
    static engine::ui::SpritePtr VisualOf(ContentKey key);
};

// The offer for a rewarded bubble: a video pays it, a refusal lets it go.
class BubbleBonusUIController : public engine::Component {
public:
    engine::Ref<engine::GameObject> screen, offerPanel, rewardPanel;
    engine::Ref<engine::ui::Button> rewardedVideoGetButton, refuseButton, claimButton;
    engine::Ref<engine::GameObject> parentForBubble;
    engine::Ref<engine::ui::Text> headerText;
    engine::Ref<engine::ui::Text> rewardHeaderText;
    engine::Ref<BubbleBonus> bubbleBonus;
    std::function<void()> rewardedAction, notRewardedAction;

    void ShowOfferScreen(BubbleBonus& bubble, std::function<void()> rewarded, std::function<void()> notRewarded);
    void ShowRewardScreen();
    void HideOfferScreen();
    void HideRewardScreen();
    void ResetUI();
    void RewardedVideoButtonClick();
    void RefuseButtonClick();
    void ClaimButtonClick();

private:
    engine::SubscriptionBag buttons_;
};

}  // namespace tw
