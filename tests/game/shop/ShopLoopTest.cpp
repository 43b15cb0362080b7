// The shop loop in the running game: what a shop level does when it is created, the
// decision step's order of offers, and a whole visit from a customer's walk-in through the
// workshop and back to the hand-over, driven by scripted taps only.
#include <gtest/gtest.h>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/framework/CameraTransition.h"
#include "game/framework/NotImplementedException.h"
#include "game/shop/CustomersSettings.h"
#include "game/shop/InstagramController.h"
#include "game/state/DaysSettings.h"
#include "game/workshop/Toy.h"
#include "tests/game/shop/ShopFixture.h"

using namespace tw;

namespace {

// Adds a stub workshop to the shop fixture, so one visit can run from order to hand-over without
// real stations. The using declarations make inherited members public because the table-driven
// test passes the fixture to its lambdas as ShopLoopTest&, and C++ refuses protected base members
// through that type from inside the derived test class.
class ShopLoopTest : public tw::test::ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        // The stub station puts a toy on the belt, so the level has something to deliver.
        engine::Prefab::Register("ShopStubSpot", [](engine::GameObject& root) {
            root.AddComponent<tw::test::StubSpot>()->placesToy = true;
        });
        WorkshopLevels::RegisterTemplates({"ShopStubSpot", "ShopStubSpot"});
    }
    bool PlayShown() const { return IsActive(ui->playButton); }
    // From the shop's play button through the one-station workshop and back to the shop.
    bool PlayOneLevel() {
        // The steps are chained with &&, so the first one that fails stops the rest and the
        // caller's ASSERT_TRUE ends the test there. The last wait includes CurrentCustomer(),
        // which lets callers dereference the customer straight after a true result.
        return TapWhenShown("PlayButton", [&] { return PlayShown(); }) &&
               TapWhenShown("NextStageButton", [&] { return ui->IsNextStageButtonShown(); }) &&
               RunUntil([&] { return LiveTemplate() == "ShopLevel" && Shop() && CurrentCustomer(); }, 15.0);
    }

public:
    using ShopFixture::CurrentCustomer;
    using ShopFixture::IsActive;
    using ShopFixture::promotion;
    using ShopFixture::TapWhenShown;
    using ShopFixture::WheelShown;
    using ShopFixture::RunUntil;
    using ShopFixture::t;
    // Lives as long as the fixture object, so it collects lines across shop restarts. Counts taken
    // late in a test therefore cover each shop that ran before, unless the log is cleared.
    engine::LogCapture log;
};

TEST_F(ShopLoopTest, BrandNewPlayerGetsTheAuctionOrderAtOnce) {
    SaveAfterLevels(0, 0);
    Boot();
    ASSERT_NE(Shop(), nullptr);
    EXPECT_EQ(Shop()->startPath(), ShopController::StartPath::FirstOrder);
    EXPECT_EQ(CurrentCustomer(), nullptr) << "nobody walks in";
    for (const auto& stage : ui->dayStages)
        EXPECT_EQ(stage->currentImage->sprite(), nullptr) << "no day-bar refresh";
    // Nothing is tapped here: the shop has to leave for the order by itself within two seconds.
    ASSERT_TRUE(RunUntil([&] { return LiveTemplate() != "ShopLevel"; }, 2.0));
    EXPECT_EQ(manager->currentOrder.orderType, CustomersOrder::OrderType::AuctionInvite);
    EXPECT_TRUE(log.Contains("GameManager - LevelStarted"));
}

// One decision step per case, from a save after the first level (stage 1 of day 0: a toy order).
TEST_F(ShopLoopTest, DecisionStepOffersSideScreensInOrder) {
    // arrange runs after the save is written and before the boot, so it can override the save.
    // check runs 0.1 s after the boot and may advance time itself. customerComes is compared only
    // after check has returned, so a customer who arrives during check still counts.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool customerComes;
        std::function<void(ShopLoopTest&)> check;
    };
    const Case cases[] = {
        {"pending announcer keys are shown, tapped away and cleared, then the step starts over",
         [] { PlayerStorage::SetAnnouncerContentKeys({ContentKey::Toy_Pelgrin}); }, true,
         [](ShopLoopTest& self) {
             // The two waits are in order: the keys must be gone first, and only the restarted
             // step may bring the customer.
             EXPECT_TRUE(self.RunUntil([] { return PlayerStorage::AnnouncerContentKeys().empty(); }, 5.0));
             EXPECT_TRUE(self.RunUntil([&] { return self.CurrentCustomer() != nullptr; }, 5.0));
             EXPECT_TRUE(self.log.Contains("Unlock announcer"));
         }},
        {"a refused promotion is skipped by the step after the refusal",
         [] {
             // Overrides the level index 1 that the loop has just saved, which works because
             // arrange runs later than SaveAfterLevels.
             PlayerStorage::SetCurrentLevelIndex(2);
             PromotionScreen::GamesPlayed = 2;
         },
         true,
         [](ShopLoopTest& self) {
             EXPECT_TRUE(self.IsActive(self.promotion->screen));
             EXPECT_EQ(self.CurrentCustomer(), nullptr) << "the offer comes first";
             EXPECT_TRUE(self.TapWhenShown("NoThanksButton", [&] { return self.IsActive(self.promotion->screen); }));
             EXPECT_FALSE(self.IsActive(self.promotion->screen));
             EXPECT_TRUE(self.RunUntil([&] { return self.CurrentCustomer() != nullptr; }, 3.0));
             // The decision step runs twice in this case, once before the refusal and once after
             // it. A count of exactly one shows that the second run passed the offer by.
             EXPECT_EQ(self.log.Count("Promotion screen"), 1);
             EXPECT_FALSE(PromotionScreen::IsShowed) << "the next visit offers it again";
         }},
        {"the daily bonus takes the visit: no bubbles, no customer",
         [] { DailyBonusStep::bonusAvailable = true; }, false,
         [](ShopLoopTest&) { EXPECT_EQ(BubbleBonusRequests::spawnRequests, 0); }},
        {"the feed's wheel needs only its flag",
         [] { PlayerStorage::SetIsNeededLuckyWheelForInstagram(true); }, false,
         [](ShopLoopTest& self) {
             EXPECT_TRUE(self.WheelShown());
             EXPECT_TRUE(PlayerStorage::IsNeededLuckyWheelForInstagram()) << "cleared only when a prize is taken";
         }},
        {"a plain visit asks for bubbles and brings the next customer", [] {}, true,
         [](ShopLoopTest&) { EXPECT_EQ(BubbleBonusRequests::spawnRequests, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The test framework has already called SetUp once before the body, so each pass tears
        // down the previous world before building its own. The SetUp of the last pass is matched
        // by the framework's own TearDown. Swapping these two calls would leave both unbalanced.
        TearDown();
        SetUp();
        // The capture survives TearDown and SetUp, so without this a line from an earlier case
        // could satisfy or spoil the checks of the next one.
        log.Clear();
        SaveAfterLevels(1, 1);
        c.arrange();
        Boot();
        ASSERT_NE(Shop(), nullptr);
        t->Seconds(0.1);
        c.check(*this);
        EXPECT_EQ(CurrentCustomer() != nullptr, c.customerComes);
    }
}

TEST_F(ShopLoopTest, StageTwoBonusWheelComesOncePerFinishedLevel) {
    SaveAfterLevels(5, 5);  // day 1, stage 2
    ShopController::isFortuneWheelReady = true;
    Boot();
    EXPECT_TRUE(WheelShown());
    // The flag is spent when the wheel opens, not when it closes. That is why the restarted shop
    // below goes on to the customer instead of showing the wheel again.
    EXPECT_FALSE(ShopController::isFortuneWheelReady);
    EXPECT_EQ(CurrentCustomer(), nullptr);
    // The wheel hands back by starting the shop anew: this time the day plan's customer comes.
    ASSERT_TRUE(TapWhenShown("NoThanksButton", [&] { return WheelShown(); }));
    ASSERT_TRUE(RunUntil([&] { return CurrentCustomer() != nullptr; }, 3.0));
    EXPECT_FALSE(WheelShown());
}

TEST_F(ShopLoopTest, ClawLessonOpensOverAWalkingCustomer) {
    SaveAfterLevels(4, 4);
    Boot();
    ASSERT_NE(CurrentCustomer(), nullptr);
    EXPECT_TRUE(CurrentCustomer()->IsWalking());
    // This text is also part of the longer Force_ entry, so its absence rules out both forms
    // before the delay has passed.
    EXPECT_FALSE(log.Contains("Claw_Machine_Entry"));
    // 0.32 s is well inside the 1.5 s walk-in, so the lesson has to open while the customer is
    // still on the way.
    t->Seconds(0.32);
    EXPECT_TRUE(log.Contains("Force_Claw_Machine_Entry"));
}

TEST_F(ShopLoopTest, UnknownDayTaskIsReportedAndNoCustomerComes) {
    SaveAfterLevels(1, 1);
    Boot();
    ShopController* shop = Shop();
    ASSERT_NE(shop, nullptr);
    // Taken before the reference is dropped. The last check needs it to be 1, which proves that
    // the boot did bring a customer and that the later null comes from the failed step.
    const int customers = CurrentCustomer() ? 1 : 0;
    // The save stands at stage 1, so the unknown value goes in the middle, at index 1, with valid
    // tasks on either side.
    shop->currentDay.dayTasks = {Day::Task::ToyOrder, static_cast<Day::Task>(7), Day::Task::ToyOrder};
    // Without this the customer from the boot would still be current, and the null check below
    // could not tell whether a new one came.
    shop->currentCustomer.Reset();
    EXPECT_THROW(shop->RunLevelCycle(), NotImplementedException);
    EXPECT_TRUE(ui->IsShopPanelShown()) << "the panel comes before the task is read";
    t->Seconds(0.5);
    EXPECT_EQ(CurrentCustomer(), nullptr);
    EXPECT_EQ(customers, 1);
}

TEST_F(ShopLoopTest, WholeVisitFromWalkInToWalkOut) {
    SaveAfterLevels(1, 1);
    Boot();
    Customer* customer = CurrentCustomer();
    ASSERT_NE(customer, nullptr);
    const CustomersSettings* settings = CustomersSettings::asset.Value();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(customer->currentOrder.name, settings->orders[0].name);
    EXPECT_EQ(manager->bufferedCustomberIndex, 0);
    const char* greetingKey =
        customer->isMale ? Customer::MaleAnimationIndexKey : Customer::FemaleAnimationIndexKey;

    // Walk-in (1.5 s), greeting and bubble; the play button at 2.5 s.
    t->Seconds(1.45);
    // 1.45 s is just short of the 1.5 s walk, so no greeting is counted yet. The next step reaches
    // 1.85 s, with the greeting played and the bubble opaque, and the one after it 2.55 s, just
    // past the play button's 2.5 s.
    EXPECT_EQ(engine::Prefs::GetInt(greetingKey, 0), 0);
    t->Seconds(0.4);
    EXPECT_EQ(engine::Prefs::GetInt(greetingKey, 0), 1);
    // rfind with position 0 tests only for the prefix, so any greeting variant passes.
    EXPECT_EQ(customer->LastTrigger().rfind("Greetings_", 0), 0u);
    EXPECT_FLOAT_EQ(customer->popUpCanvasGroup->alpha(), 1.0f);
    EXPECT_FALSE(PlayShown());
    t->Seconds(0.7);
    EXPECT_TRUE(PlayShown());

    // The player taps play: the workshop level for the customer's order.
    ASSERT_TRUE(TapWhenShown("PlayButton", [&] { return PlayShown(); }));
    EXPECT_TRUE(ShopController::isGameStarted);
    ASSERT_TRUE(RunUntil([&] { return LiveTemplate() == WorkshopLevels::NewToyTemplate; }, 3.0));
    EXPECT_EQ(manager->currentOrder.name, settings->orders[0].name);
    ASSERT_TRUE(TapWhenShown("NextStageButton", [&] { return ui->IsNextStageButtonShown(); }));

    // Back in the shop with the finished toy: reaction, hand-over, photo, walk-out.
    ASSERT_TRUE(RunUntil([&] { return LiveTemplate() == "ShopLevel" && Shop() && CurrentCustomer(); }, 15.0));
    EXPECT_EQ(Shop()->startPath(), ShopController::StartPath::Delivery);
    EXPECT_EQ(engine::Prefs::GetInt(CustomersSettings::NextShopCustomerIndexKey), 1);
    // Held as a Ref because up to 20 s of play follow, and it is tested again before its next use.
    engine::Ref<Customer> buyer = CurrentCustomer();
    EXPECT_EQ(buyer->currentOrder.name, "") << "the customer comes back for the toy, not with an order";
    EXPECT_TRUE(log.Contains("### START Level_2 GiveAway"));
    // The number differs from the START line because the feed raises the analytics level in
    // between: the start logs 1 + 1 = 2, the completion 2 + 1 = 3.
    ASSERT_TRUE(RunUntil([&] { return log.Contains("### COMPLETE Level_3 GiveAway"); }, 20.0));
    EXPECT_FALSE(log.Contains("never reached")) << "every reaction ends in the hand-over pose";
    ASSERT_TRUE(buyer);
    EXPECT_TRUE(buyer->phone->activeInHierarchy()) << "the selfie was taken";
    EXPECT_EQ(buyer->LastTrigger(), "MoveWithToy");
    EXPECT_NE(buyer->GetComponentInChildren<Toy>(), nullptr) << "the toy leaves with the customer";
    EXPECT_EQ(PlayerStorage::CurrentAnalyticsLevel(), 2) << "the feed advanced the analytics level";
    EXPECT_EQ(Shop()->deliveries(), 1);
}

TEST_F(ShopLoopTest, WheelRestartAfterADeliveryRunsTheDecisionStepNotASecondDelivery) {
    SaveAfterLevels(1, 1);
    Boot();
    ASSERT_TRUE(TapWhenShown("PlayButton", [&] { return PlayShown(); }));
    ASSERT_TRUE(TapWhenShown("NextStageButton", [&] { return ui->IsNextStageButtonShown(); }));
    ASSERT_TRUE(RunUntil([&] { return LiveTemplate() == "ShopLevel" && Shop(); }, 15.0));
    PlayerStorage::SetIsNeededLuckyWheelForInstagram(true);  // the feed asks for its wheel
    ASSERT_TRUE(TapWhenShown("NoThanksButton", [&] { return WheelShown(); }));
    // The wheel replaces the shop, so Shop() is fetched anew on each poll and tested for null
    // before its start path is read.
    ASSERT_TRUE(RunUntil(
        [&] { return Shop() && Shop()->startPath() == ShopController::StartPath::DecisionStep; }, 3.0));
    EXPECT_EQ(Shop()->deliveries(), 0);
    // deliveries() belongs to the new shop and starts from zero, so the log, which spans both
    // shops, is what shows that the hand-over ran once.
    EXPECT_EQ(log.Count("### START Level_2 GiveAway"), 1);
}

TEST_F(ShopLoopTest, HandOverGoesOnWhenTheCustomerNeverReachesItsPose) {
    SaveAfterLevels(1, 1);
    Boot();
    ASSERT_TRUE(PlayOneLevel());
    // A controller without the hand-over state.
    auto still = std::make_shared<engine::anim::AnimatorController>();
    // With Idle as its only state, the animator can never enter the hand-over pose, which leaves
    // the timeout as the way on.
    still->AddState("Idle");
    CurrentCustomer()->customerAnimator->SetController(still);
    const double start = engine::Time::timeAsDouble();
    ASSERT_TRUE(RunUntil([&] { return log.Contains("never reached"); }, 8.0));
    // The expected time is one second with the toy on the table plus the pose timeout, with 0.2 s
    // of slack.
    EXPECT_NEAR(engine::Time::timeAsDouble() - start, 1.0 + ShopController::GiftPoseTimeoutSeconds, 0.2);
    EXPECT_TRUE(RunUntil([&] { return log.Contains("### COMPLETE Level_3 GiveAway"); }, 20.0));
}

TEST_F(ShopLoopTest, DataMissesAreLoggedAndTheVisitGoesOn) {
    SaveAfterLevels(1, 1);
    Boot();
    ShopController* shop = Shop();
    ASSERT_NE(shop, nullptr);

    // A repair order whose toy is in no catalogue: the customer comes empty-handed.
    CustomersOrder broken;
    broken.name = "Nothing";
    broken.orderType = CustomersOrder::OrderType::ToyRepair;
    shop->PrepareToy(broken, &shop->transform());
    EXPECT_TRUE(log.Contains("No toy to repair"));

    // More day-bar images than the day has stages; then no pictures for the day's tasks.
    auto* extra = engine::ui::RectTransform::CreateUIObject("DayStage", &ui->dayBar->transform());
    extra->AddComponent<engine::ui::Image>();
    // The day has three tasks, at indices 0 to 2, so this fourth image gets index 3 and finds
    // none.
    ui->dayStages.push_back(extra->AddComponent<DayStage>());
    shop->UpdateDayStages();
    EXPECT_TRUE(log.Contains("Day bar image 3 has no task"));
    DaysSettings* days = DaysSettings::asset.Mutable();
    ASSERT_NE(days, nullptr);
    // The settings asset is shared, so a full copy is kept and put back right after the one call
    // that needs it empty. The level played further down then sees the usual data.
    const DaysSettings saved = *days;
    days->data.clear();
    shop->UpdateDayStages();
    *days = saved;
    EXPECT_TRUE(log.Contains("No day bar pictures for task ToyOrder"));

    // No photo camera in the room: no photo, but the customer still leaves with the toy.
    ASSERT_TRUE(PlayOneLevel());
    // Shop() is asked again because the trip through the workshop has created a new shop level;
    // the pointer taken at the top belongs to the earlier one.
    Shop()->phoneCameras.clear();
    // Level_2 here, not Level_3 as in a full visit: without a photo the analytics level is not
    // advanced, so the completion carries the same number as the start.
    ASSERT_TRUE(RunUntil([&] { return log.Contains("### COMPLETE Level_2 GiveAway"); }, 20.0));
    EXPECT_TRUE(log.Contains("No phone camera"));
}

TEST_F(ShopLoopTest, WheelOrderFirstInARunIsPlayedAndDeliveredToTheLastCustomer) {
    SaveAfterLevels(3, 3);
    const CustomersSettings* settings = CustomersSettings::asset.Value();
    ASSERT_NE(settings, nullptr);
    // Set before the boot because the shop picks its start path when it is created.
    StartupWheelOrder::order = settings->orders[2];
    Boot();
    ASSERT_NE(Shop(), nullptr);
    EXPECT_EQ(Shop()->startPath(), ShopController::StartPath::WheelOrder);
    EXPECT_FALSE(StartupWheelOrder::order) << "the prize order is taken once";
    EXPECT_NE(ui->dayStages[0]->currentImage->sprite(), nullptr) << "the day bar is refreshed";
    EXPECT_EQ(manager->bufferedCustomberIndex, -1) << "no customer brought this order";
    // No play button is tapped first: the prize order leads straight into the workshop.
    ASSERT_TRUE(TapWhenShown("NextStageButton", [&] { return ui->IsNextStageButtonShown(); }));
    EXPECT_EQ(manager->currentOrder.name, settings->orders[2].name);
    ASSERT_TRUE(RunUntil([&] { return LiveTemplate() == "ShopLevel" && Shop() && CurrentCustomer(); }, 15.0));
    // The buffered index of -1 points to no customer to return to, so the toy goes to the last
    // entry of the list.
    EXPECT_EQ(CurrentCustomer()->gameObject().name(), settings->customers.back().name);
    // The save starts at analytics level 3 and the feed raises it to 4, which is logged as 4 + 1 =
    // 5.
    EXPECT_TRUE(RunUntil([&] { return log.Contains("### COMPLETE Level_5 GiveAway"); }, 20.0));
}

}  // namespace
