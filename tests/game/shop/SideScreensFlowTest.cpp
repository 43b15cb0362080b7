// The side screens in a run of the shop played by scripted taps only: the promotion after the
// second won level (refused, then, two wins later, taken for a video and played), the offer
// skipped once on the return from the promotion's level, and the social feed's free wheel
// through to the shop's restart.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/services/PlatformServices.h"
#include "game/services/ApplovinManager.h"
#include "game/workshop/WorkshopLevels.h"
#include "tests/game/shop/ShopFixture.h"

namespace tw::test {
namespace {

class SideScreensFlowTest : public ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        engine::Prefab::Register("FlowStubSpot", [](engine::GameObject& root) {
            root.AddComponent<StubSpot>()->placesToy = true;
        });
        WorkshopLevels::RegisterTemplates({"FlowStubSpot", "FlowStubSpot"});
        ads = engine::GameObject::Create("ApplovinManager")->AddComponent<ApplovinManager>();
    }
    bool PlayShown() const { return IsActive(ui->playButton); }
    bool PromotionShown() const { return IsActive(promotion->screen); }
    // The shop waits for the player: a customer with an order, the promotion or the wheel.
    bool ShopWaits() const {
        return LiveTemplate() == "ShopLevel" && Shop() && (PlayShown() || PromotionShown() || WheelShown());
    }
    // Play, the one stub station's lever, back in the shop once it waits again.
    bool PlayOneLevel() {
        return TapWhenShown("PlayButton", [&] { return PlayShown(); }) &&
               TapWhenShown("NextStageButton", [&] { return ui->IsNextStageButtonShown(); }) &&
               RunUntil([&] { return LiveTemplate() != "ShopLevel" || !PlayShown(); }, 5.0) &&
               RunUntil([&] { return ShopWaits(); }, 30.0) && PassTheDaysBonusWheel();
    }
    // The day's bonus wheel comes on a day's third stage from the second day: no thanks.
    bool PassTheDaysBonusWheel() {
        if (!WheelShown() || PlayerStorage::IsNeededLuckyWheelForInstagram()) return true;
        return TapWhenShown("NoThanksButton", [&] { return WheelShown(); }) &&
               RunUntil([&] { return !WheelShown() && ShopWaits(); }, 10.0);
    }

    ApplovinManager* ads = nullptr;
    engine::LogCapture log;
};

TEST_F(SideScreensFlowTest, PromotionEverySecondWinRefusedThenWatchedThenTheFeedWheel) {
    SaveAfterLevels(2, 2);
    PlayerStorage::SetLikeBarIndex(1);  // the posts' likes stay within the feed's bar: its wheel comes when asked below
    engine::Prefs::SetInt("IsClawMachineTutorialPassed", 1);  // the claw lesson at level 4 was had before
    Boot();
    ASSERT_TRUE(RunUntil([&] { return ShopWaits(); }));
    ASSERT_TRUE(PlayShown());

    ASSERT_TRUE(PlayOneLevel());
    EXPECT_FALSE(PromotionShown()) << "one win: no offer yet";
    ASSERT_TRUE(PlayOneLevel());
    ASSERT_TRUE(PromotionShown()) << "the second win brings the offer";
    EXPECT_EQ(PromotionScreen::GamesPlayed, 2);

    // Refused: the decision step skips the offer once and the next customer comes.
    ASSERT_TRUE(TapWhenShown("NoThanksButton", [&] { return PromotionShown(); }));
    ASSERT_TRUE(RunUntil([&] { return PlayShown(); }, 5.0));
    EXPECT_FALSE(PromotionShown());

    ASSERT_TRUE(PlayOneLevel());
    ASSERT_TRUE(PlayOneLevel());
    ASSERT_TRUE(PromotionShown()) << "two wins later it comes again";
    ASSERT_TRUE(promotion->selectedData);
    const ContentKey promoted = promotion->selectedData->contentToUnlock.front();

    // Watched: the promoted toy is owned and its special order is played.
    ASSERT_TRUE(RunUntil([&] { return ads->IsRewardedVideoReady(); }, 5.0));
    ASSERT_TRUE(TapWhenShown("RewardedButton", [&] { return PromotionShown(); }));
    ASSERT_TRUE(RunUntil([&] { return LiveTemplate() != "ShopLevel"; }, 10.0));
    EXPECT_TRUE(PlayerStorage::IsContentObtained(promoted));
    EXPECT_EQ(manager->currentOrder.orderType, CustomersOrder::OrderType::PromotionOrder);
    EXPECT_EQ(manager->currentOrder.toyKey, promoted);
    ASSERT_TRUE(TapWhenShown("NextStageButton", [&] { return ui->IsNextStageButtonShown(); }));
    // Sold at the auction, back to the shop: the offer is skipped this once.
    ASSERT_TRUE(RunUntil([&] { return ShopWaits(); }, 30.0));
    EXPECT_FALSE(PromotionShown());
    EXPECT_FALSE(PromotionScreen::IsShowed) << "the skip cleared the flag";

    // The social feed asked for a wheel: it comes free, the prize is taken, the shop restarts.
    PlayerStorage::SetIsNeededLuckyWheelForInstagram(true);
    if (!WheelShown()) {
        ASSERT_TRUE(PlayOneLevel());
    }
    if (PromotionShown()) {
        ASSERT_TRUE(TapWhenShown("NoThanksButton", [&] { return PromotionShown(); }));
        ASSERT_TRUE(RunUntil([&] { return WheelShown(); }, 5.0));
    }
    ASSERT_TRUE(WheelShown());
    engine::Ref<ShopController> before = Shop();
    const int exits = log.Count("Fortune_Wheel_Exit");
    ASSERT_TRUE(TapWhenShown("FreeSpinButton", [&] { return WheelShown(); }));
    ASSERT_TRUE(RunUntil([&] { return wheel->phase() == LuckyWheelScreen::Phase::WaitingForGet; }, 12.0));
    ASSERT_TRUE(TapWhenShown("GetButton", [&] { return wheel->getButton->gameObject().activeInHierarchy(); }));
    ASSERT_TRUE(RunUntil([&] { return !WheelShown() && Shop() && Shop() != before.get(); }, 3.0));
    EXPECT_FALSE(PlayerStorage::IsNeededLuckyWheelForInstagram());
    // With the auctions and the feed counted as wins the promotion may be due again first.
    EXPECT_TRUE(RunUntil([&] { return PlayShown() || PromotionShown(); }, 5.0))
        << "the restarted shop runs its decision step";
    EXPECT_EQ(log.Count("Fortune_Wheel_Exit"), exits + 1);
}

}  // namespace
}  // namespace tw::test
