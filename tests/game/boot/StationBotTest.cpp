// The station bot: the game boots as the app does (entry scene, start-up, "Main"), then a toy
// order is played by scripted pointer input only, from the play button through every station
// of the level to the delivery in the shop and its pay-out: a one-part toy (choose, inflate, spray, ...) and a
// multi-part one (choose, inflate, paint cans, ...). Mid-work pictures of the inflating, spray
// and paint-can stations are written to $TW_WORKSHOP_SCREENSHOTS as station-<Name>.png (drawn
// offscreen where a GL context opens).
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/AppHost.h"
#include "engine/platform/HttpProbe.h"
#include "engine/platform/Network.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Screen.h"
#include "engine/ui/ScreenTargets.h"
#include "game/bonus/BonusClock.h"
#include "game/bonus/DailyBonus.h"
#include "game/boot/GameBoot.h"
#include "game/shop/CustomersSettings.h"
#include "game/state/LevelPrefabManager.h"
#include "game/state/PlayerStorage.h"
#include "game/ui/Tutorial.h"
#include "tests/game/boot/StationBot.h"
#include "tests/game/state/PlayerStorageFixture.h"
#include "tests/harness/OffscreenShots.h"
#include "tests/harness/TestEngine.h"

using namespace tw;

namespace {

class StationBotTest : public tw::test::PlayerStorageFixture {
protected:
    static void SetUpTestSuite() { host_ = tw::test::OpenOffscreenHost(hostError_); }
    static void TearDownTestSuite() { host_.reset(); }
    void SetUp() override {
        PlayerStorageFixture::SetUp();
        engine::Screen::SetSize(540, 960);
        engine::platform::Network::SetReachabilityOverride(
            engine::platform::NetworkReachability::ReachableViaLocalAreaNetwork);
        t = std::make_unique<tw::test::TestEngine>(0.02);
        BootOptions options;
        options.probe = std::make_shared<tw::test::OnlineProbe>();
        RegisterGame(t->engine(), options);
        t->Pointer().SetFinder([](const std::string& name) { return engine::ui::ScreenTargets::CentreOf(name); });
        bot = std::make_unique<tw::test::StationBot>(*t, log, host_.get());
        bot->pictures = true;  // the first order's stations are the ones pictured
    }
    void TearDown() override {
        bot.reset();
        t.reset();
        engine::platform::Network::SetReachabilityOverride(std::nullopt);
        engine::Screen::SetSize(w_, h_);
        PlayerStorageFixture::TearDown();
    }

    // A save that resumes at `level`, the shop's next customer being `customer`.
    static void SaveAt(int level, int customer) {
        PlayerStorage::SetHighScoreLevelIndex(level);
        PlayerStorage::SetCurrentLevelIndex(level);
        PlayerStorage::SetCurrentAnalyticsLevel(level);
        PlayerStorage::IncrementOrdersCompletedCount(customer);  // the order the customer brings
        // The toys of the first orders are the player's by the time they are ordered.
        PlayerStorage::UnlockContent({ContentKey::Toy_Trokk});
        PlayerStorage::ObtainContent({ContentKey::Toy_Trokk});
        PlayerStorage::SaveDataOnPoints();
        PlayerStorage::ResetForTests();
        engine::Prefs::SetInt(CustomersSettings::NextShopCustomerIndexKey, customer);
        engine::Prefs::SetInt(PlayerStorage::SEND_INACTIVITY_ON_FIRST_OPEN_STARTED_EVENT_KEY, 1);  // not a first run
        DailyBonus::SetLastReceivedDate(BonusClock::NowUtc());  // today's daily bonus taken: the customer comes
    }

    // Boots, plays the repair order of the saved level (bath first) and the stations after it
    // by their levers, and waits for the delivery.
    void PlayRepair(int level, int customer) {
        SaveAt(level, customer);
        StartGame(t->engine());
        ASSERT_TRUE(bot->RunUntil([&] { return bot->LiveTemplate() == "ShopLevel"; }, 60.0));
        ASSERT_TRUE(bot->TapWhenTappable("PlayButton", 30.0));
        ASSERT_TRUE(bot->RunUntil([&] { return bot->LiveTemplate() == "WorkshopRepairLevel"; }, 5.0));
        bot->PlayBath();
        bot->PullLeversUntilTheLevelEnds("WorkshopRepairLevel");
        bot->WaitForTheDelivery();
    }

    // Boots, plays the order of the saved level through its stations and waits for the
    // delivery in the shop.
    void PlayOrder(int level, int customer) {
        SaveAt(level, customer);
        StartGame(t->engine());
        ASSERT_TRUE(bot->RunUntil([&] { return bot->LiveTemplate() == "ShopLevel"; }, 60.0));
        ASSERT_TRUE(bot->TapWhenTappable("PlayButton", 30.0));
        ASSERT_TRUE(bot->RunUntil([&] { return bot->LiveTemplate() == "WorkshopNewToyLevel"; }, 5.0));
        const CustomersOrder order = bot->Levels()->currentOrder;
        const bool multiPart = order.toyKey == ContentKey::Toy_Trokk;
        bot->PlayChooser();
        bot->PlayFiller();
        if (multiPart)
            bot->PlayCans(order.correctCanColor);
        else
            bot->PlayPainter(order.correctColor);
        if (dressesTheToy) {
            bot->PlaySticker();
            ASSERT_TRUE(bot->TapWhenTappable("NextStageButton"));
            bot->PlayAccesoirer();
        }
        bot->PullLeversUntilTheLevelEnds("WorkshopNewToyLevel");
        bot->WaitForTheDelivery();
        ASSERT_TRUE(bot->RunUntil([&] { return log.Contains("GiveAway") && log.Contains("### COMPLETE"); }, 30.0));
        bot->PayOut();
    }

    std::unique_ptr<tw::test::TestEngine> t;
    engine::LogCapture log;
    std::unique_ptr<tw::test::StationBot> bot;
    bool dressesTheToy = true;  // stickers and accessories put on (with an undo each) by pointer
    int w_ = engine::Screen::width(), h_ = engine::Screen::height();
    static inline std::unique_ptr<engine::platform::AppHost> host_;
    static inline std::string hostError_;
};

TEST_F(StationBotTest, AOnePartToyOrderFromThePlayButtonToThePayOut) {
    PlayOrder(1, 0);
    EXPECT_TRUE(log.Contains("Station 1: ToyChooser"));
    EXPECT_TRUE(log.Contains("Station 2: ToyFiller"));
    EXPECT_TRUE(log.Contains("Station 3: ToyPainter"));
    EXPECT_TRUE(log.Contains("Station 4: ToyStickerer"));
    EXPECT_TRUE(log.Contains("Station 5: ToyAccesoirer"));
    EXPECT_FALSE(log.Contains("No station template"));
    EXPECT_EQ(engine::Prefs::GetInt(Tutorial::InflateToyKey), 1) << "the inflating hint was passed";
}

TEST_F(StationBotTest, AMultiPartToyOrderFromThePlayButtonToThePayOut) {
    bot->pictures = false;
    dressesTheToy = false;
    PlayOrder(3, 3);  // the fourth order's toy is made of three parts
    EXPECT_EQ(bot->Levels()->currentOrder.toyKey, ContentKey::Toy_Trokk);
    EXPECT_TRUE(log.Contains("Station 2: ToyFiller"));
    EXPECT_TRUE(log.Contains("Station 3: ToyCanPainter"));
    EXPECT_FALSE(log.Contains("No station template"));
}

TEST_F(StationBotTest, ARepairOrderFromTheBathToTheDelivery) {
    bot->pictures = false;
    PlayRepair(2, 0);  // the first day's third stage is a repair
    EXPECT_TRUE(log.Contains("Station 1: ToyBathPainter"));
    EXPECT_FALSE(log.Contains("No station template"));
}

}  // namespace
