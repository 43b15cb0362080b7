// The gift screen: shows one reward handed in as its data, then takes it (accept) or keeps
// content for later (continue), closes behind the camera transition and starts the shop
// level again. The daily bonus opens it with the free row, which holds only the accept
// button (continuing there would drop the day's bonus yet mark the day as taken).
#pragma once

#include <functional>
#include <memory>

#include "engine/ui/Button.h"
#include "game/framework/AnimatorView.h"
#include "game/state/RewardBase.h"

namespace tw {

class GiftBoxRewardView;

class UiScreenGift : public Module::Ui::AnimatorScreen {
public:
    static constexpr float ButtonDelay = 0.5f;    // after a press, before the transition
    static constexpr float AcceptHoldSeconds = 1.0f;  // accept only: the closed cover stays this long

    struct Data {
        std::shared_ptr<RewardBase> reward;
        std::function<void()> hidedCallback;  // run when the screen has hidden (may be empty)
        bool isForAds = false;                // the rewarded row instead of the free one
    };

    engine::Ref<engine::ui::Button> acceptButton;
    engine::Ref<engine::ui::Button> continueButton;
    std::string giftBoxRewardViewPrefab = "GiftBoxRewardView";
    engine::Ref<engine::GameObject> giftBoxRoot;
    engine::Ref<engine::GameObject> rewarButtons;
    engine::Ref<engine::GameObject> freeButtons;
    engine::Ref<engine::GameObject> dayFinishedBack;
    std::shared_ptr<Data> savedData;
    engine::Ref<GiftBoxRewardView> boxRewardView;

    void Show() override;
    std::string GetScreenType() const override { return Module::Ui::ScreenType::Gift; }
    void DeinitializeButtons() override;
    void InitializeButtons() override;
    void OnAcceptButtonClick();
    void OnContinueButtonClick();

    // The screen with its rows, hidden, under `parent` (a canvas), and its templates.
    static UiScreenGift* Build(engine::Transform& parent);
    static void RegisterTemplates();

private:
    // 0.5 s, the transition, (accept: the hold), then hide at once and start the shop level.
    void Close(float hold);
    bool HasReward() const { return savedData && savedData->reward; }

    engine::Event<>::Token acceptToken_ = 0, continueToken_ = 0;
    bool closing_ = false;  // a press was taken in this show
};

}  // namespace tw
