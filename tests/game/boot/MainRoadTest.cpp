// The main road: the game boots as the app does from an empty data folder (the SQLite store
// there, the entry scene, the main scene) and the day plan's first two levels are played by
// scripted pointer input only: the auction invitation (the rack's toy onto the belt, every
// station of the level, the lever, a skipped bid, the next accepted, the free multiplied pay)
// and the first toy order (play, the ordered toy and a swatch, every station, the delivery and
// its photo, the multiplied pay through a video watched to its end). With $TW_MAIN_ROAD_DIR set
// the data folder is kept there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/AppHost.h"
#include "engine/platform/Application.h"
#include "engine/platform/HttpProbe.h"
#include "engine/platform/Network.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/render/Screen.h"
#include "engine/services/LocalAdService.h"
#include "engine/services/PlatformServices.h"
#include "engine/ui/ScreenTargets.h"
#include "game/boot/GameBoot.h"
#include "game/shop/InstagramController.h"
#include "game/shop/InstagramMultiplier.h"
#include "game/shop/TradeController.h"
#include "game/state/CustomersOrder.h"
#include "game/state/LevelPrefabManager.h"
#include "game/state/PlayerStorage.h"
#include "game/ui/UIController.h"
#include "tests/game/boot/StationBot.h"
#include "tests/harness/OffscreenShots.h"
#include "tests/harness/TestEngine.h"

using namespace tw;

namespace {

class MainRoadTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { host_ = tw::test::OpenOffscreenHost(hostError_); }
    static void TearDownTestSuite() { host_.reset(); }
    void SetUp() override {
        const char* keep = std::getenv("TW_MAIN_ROAD_DIR");
        keepDir = keep && *keep;
        dir = keepDir ? std::filesystem::path(keep)
                      : std::filesystem::temp_directory_path() / ("tw-main-road-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Log::SetQuiet(true);
        engine::platform::Network::SetReachabilityOverride(
            engine::platform::NetworkReachability::ReachableViaLocalAreaNetwork);
        store = std::make_shared<engine::SqlitePrefsStore>((dir / "prefs.db").string());
        engine::Prefs::Use(store);
        PlayerStorage::ResetForTests();
        engine::platform::Application::SetUserDataDir(dir.string());
        engine::Screen::SetSize(540, 960);
        t = std::make_unique<tw::test::TestEngine>(0.02);
        t->engine().AddHook(engine::Phase::FrameDone, [] { engine::Prefs::SaveIfDirty(); });
        t->Pointer().SetFinder([](const std::string& name) { return engine::ui::ScreenTargets::CentreOf(name); });
        BootOptions options;
        options.dataDir = dir.string();
        options.probe = std::make_shared<tw::test::OnlineProbe>();
        RegisterGame(t->engine(), options);
        bot = std::make_unique<tw::test::StationBot>(*t, log, host_.get());
        bot->pictures = false;
    }
    void TearDown() override {
        if (HasFailure())
            for (const auto& line : log.lines())
                if (line.text.find("Singleton") == std::string::npos) std::printf("log: %s\n", line.text.c_str());
        bot.reset();
        t.reset();
        engine::Prefs::Save();
        engine::Prefs::Use(nullptr);
        store.reset();
        PlayerStorage::ResetForTests();
        engine::platform::Network::SetReachabilityOverride(std::nullopt);
        engine::Screen::SetSize(w_, h_);
        if (!keepDir) std::filesystem::remove_all(dir);
    }

    static bool Shown(const engine::ui::Button* b) {
        return b && b->gameObject().activeInHierarchy() && b->transform().localScale().x >= 0.99f;
    }
    engine::platform::LocalAdService& Ads() {
        return static_cast<engine::platform::LocalAdService&>(
            t->engine().Service<engine::platform::PlatformServices>().ads());
    }

    std::filesystem::path dir;
    bool keepDir = false;
    std::shared_ptr<engine::SqlitePrefsStore> store;
    std::unique_ptr<tw::test::TestEngine> t;
    engine::LogCapture log;
    std::unique_ptr<tw::test::StationBot> bot;
    int w_ = engine::Screen::width(), h_ = engine::Screen::height();
    static inline std::unique_ptr<engine::platform::AppHost> host_;
    static inline std::string hostError_;
};

TEST_F(MainRoadTest, TheFirstTwoLevelsPlayByPointerAndArePaidAndStored) {
    StartGame(t->engine());
    // A first start: the wheel on the loading screen is spun and its prize taken.
    ASSERT_TRUE(bot->TapWhenTappable("buttonSpin", 60.0));
    ASSERT_TRUE(bot->TapWhenTappable("buttonGet", 30.0));
    // A first open goes from the shop straight to the auction invitation's workshop.
    ASSERT_TRUE(bot->RunUntil([&] { return bot->LiveTemplate() == "ShopLevel"; }, 60.0));
    const float money0 = PlayerStorage::Money();

    // Level 1, the auction invitation: the rack's toy onto the belt, every station.
    ASSERT_TRUE(bot->RunUntil([&] { return bot->LiveTemplate() == "WorkshopNewToyLevel"; }, 10.0));
    ASSERT_EQ(bot->Levels()->currentOrder.orderType, CustomersOrder::OrderType::AuctionInvite);
    const CustomersOrder invite = bot->Levels()->currentOrder;
    bot->PlayChooser();
    ASSERT_FALSE(HasFatalFailure());
    bot->PlayStationsUntilTheLevelEnds("WorkshopNewToyLevel", invite.correctColor, invite.correctCanColor);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(bot->LiveTemplate(), "TradeLevel");

    // The auction: the first bid skipped, the next one accepted.
    ASSERT_TRUE(bot->RunUntil([&] {
        TradeController* trade = TradeController::Instance();
        return trade && trade->IsOffering() && bot->Tappable("DeclineButton");
    }));
    const float skipped = TradeController::lastOfferMoney;
    ASSERT_TRUE(bot->TapWhenTappable("DeclineButton"));
    ASSERT_TRUE(bot->RunUntil([&] {
        TradeController* trade = TradeController::Instance();
        return trade && trade->IsOffering() && TradeController::lastOfferMoney != skipped && bot->Tappable("AcceptButton");
    }, 10.0));
    EXPECT_EQ(TradeController::Instance()->people.size(), 4u) << "the skipped bidder left";
    const float accepted = TradeController::lastOfferMoney;
    ASSERT_TRUE(bot->TapWhenTappable("AcceptButton"));
    // The photo with the winner; on the first level only the free multiplied pay is offered.
    ASSERT_TRUE(bot->RunUntil([&] {
        InstagramController* feed = InstagramController::Instance();
        return feed && Shown(feed->getFreeX2Button.get()) && bot->Tappable("GetFreeX2Button");
    }));
    InstagramController* feed = InstagramController::Instance();
    EXPECT_FALSE(feed->getx2Button->gameObject().activeInHierarchy());
    EXPECT_FALSE(feed->getButton->gameObject().activeInHierarchy());
    EXPECT_EQ(feed->defaultMoneyAmount, 2 * static_cast<int>(accepted));
    const int earned1 = feed->earnedMoney;
    ASSERT_TRUE(bot->TapWhenTappable("GetFreeX2Button"));
    const int paid1 = feed->instagramMultiplier->Multiplier() * earned1;
    EXPECT_GE(paid1, 2 * earned1);
    EXPECT_FLOAT_EQ(PlayerStorage::Money(), money0 + static_cast<float>(paid1));
    ASSERT_TRUE(bot->RunUntil([&] { return log.Contains("Level 1 completed"); }, 15.0));
    // Back in the shop, the decision step brings the first toy order's customer.
    ASSERT_TRUE(bot->RunUntil([&] { return bot->LiveTemplate() == "ShopLevel"; }, 10.0));
    const float money1 = PlayerStorage::Money();
    EXPECT_FLOAT_EQ(money1, money0 + static_cast<float>(paid1)) << "the sold toy is not delivered again";
    // What the first level unlocked is announced: tapped away when it asks for the tap.
    ASSERT_TRUE(bot->RunUntil([] { return engine::ui::ScreenTargets::CentreOf("TapToContinue").has_value(); }, 10.0));
    t->Pointer().TapNamed("TapToContinue");
    t->PlayInput();

    // Level 2, the first toy order: play, the ordered toy and a swatch, every station.
    ASSERT_TRUE(bot->TapWhenTappable("PlayButton", 60.0));
    ASSERT_TRUE(bot->RunUntil([&] { return bot->LiveTemplate() == "WorkshopNewToyLevel"; }, 10.0));
    const CustomersOrder order = bot->Levels()->currentOrder;
    ASSERT_EQ(order.orderType, CustomersOrder::OrderType::ToyOrder);
    bot->PlayChooser(true);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(bot->Level()->selectedToy->contentKey, order.toyKey) << "the ordered toy was taken";
    bot->PlayStationsUntilTheLevelEnds("WorkshopNewToyLevel", order.correctColor, order.correctCanColor);
    ASSERT_FALSE(HasFatalFailure());
    // The delivery and its photo post; the multiplied pay through a video watched to its end.
    bot->WaitForTheDelivery();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(bot->RunUntil([&] {
        InstagramController* f = InstagramController::Instance();
        return f && Shown(f->getButton.get()) && Shown(f->getx2Button.get()) && f->getx2Button->IsInteractable() &&
               bot->Tappable("Getx2Button");
    }, 60.0));
    feed = InstagramController::Instance();
    EXPECT_FLOAT_EQ(PlayerStorage::Money(), money1) << "nothing is paid before the feed's button";
    const int earned2 = feed->earnedMoney;
    ASSERT_TRUE(bot->TapWhenTappable("Getx2Button"));
    ASSERT_NE(Ads().videoScreen(), nullptr) << "the video plays";
    const int paid2 = feed->instagramMultiplier->Multiplier() * earned2;
    EXPECT_GE(paid2, 2 * earned2);
    EXPECT_FLOAT_EQ(PlayerStorage::Money(), money1) << "nothing is paid while the video plays";
    ASSERT_TRUE(bot->RunUntil([&] { return Ads().videoScreen() == nullptr; }, 8.0));
    EXPECT_FLOAT_EQ(PlayerStorage::Money(), money1 + static_cast<float>(paid2));
    ASSERT_TRUE(bot->RunUntil([&] { return log.Contains("Level 2 completed"); }, 15.0));
    ASSERT_TRUE(bot->RunUntil([&] { return !InstagramController::Instance(); }, 10.0));
    EXPECT_FLOAT_EQ(PlayerStorage::Money(), money1 + static_cast<float>(paid2));
    EXPECT_EQ(PlayerStorage::CurrentAnalyticsLevel(), 2);
    EXPECT_EQ(log.Count("Level 1 completed"), 1);
    EXPECT_EQ(log.Count("Level 2 completed"), 1);

    // What the data folder keeps, read back as a new run of the game would.
    engine::Prefs::Save();
    const nlohmann::json kept = engine::SqlitePrefsStore((dir / "prefs.db").string()).Dump();
    for (const char* key : {"instCellData_1", "instCellData_2", "afVersion"}) EXPECT_TRUE(kept.contains(key)) << key;
    EXPECT_FALSE(kept.contains("instCellData_3"));
}

}  // namespace
