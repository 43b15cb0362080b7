// The UI hub in the main scene: currency texts, the shop panel's buttons, markers and day
// label, and the bonus screens' ways in and out, driven by taps on the hub's own buttons.
#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "game/framework/Hub.h"
#include "game/state/InternetConnectionManager.h"
#include "game/state/PlayerStorage.h"
#include "game/ui/UIBonusBar.h"
#include "game/ui/PriceUpgradeShopData.h"
#include "tests/game/ui/HubFixture.h"

using namespace tw;

namespace {

struct MoneyCase {
    float money;
    const char* text;
};

class MoneyStringTest : public ::testing::TestWithParam<MoneyCase> {};

// Below 1000 the amount is printed whole. From 1000 on it is cut down to whole hundreds, not
// rounded: 1099 holds 10 hundreds and gives 1.0K, 12345 holds 123 and gives 12.3K.
TEST_P(MoneyStringTest, ThousandsShowOneDecimalOfWholeHundreds) {
    EXPECT_EQ(UIController::GetProceededMoneyString(GetParam().money), GetParam().text);
}

// The test names are made from the amount as an integer, so two amounts with the same whole part
// would clash.
INSTANTIATE_TEST_SUITE_P(Amounts, MoneyStringTest,
                         ::testing::Values(MoneyCase{999, "999"}, MoneyCase{1000, "1.0K"}, MoneyCase{1099, "1.0K"},
                                           MoneyCase{1100, "1.1K"}, MoneyCase{12345, "12.3K"}, MoneyCase{0, "0"}),
                         [](const auto& p) { return "Money" + std::to_string(static_cast<int>(p.param.money)); });

class UIControllerTest : public test::HubFixture {};

// Adding and removing go through the record's display refresh, which the hub follows by itself.
// 1234 shows as 1.2K, and taking 300 leaves 934, which falls back to the plain form.
TEST_F(UIControllerTest, CurrencyTextsFollowTheSaveRecordsDisplayRefreshes) {
    PlayerStorage::AddMoney(1234);
    PlayerStorage::AddTickets(5);
    EXPECT_EQ(MoneyText(), "1.2K") << "the hub follows the money display refresh even with the shop panel hidden";
    EXPECT_EQ(TicketsText(), "5");
    PlayerStorage::RemoveMoney(300);
    EXPECT_EQ(MoneyText(), "934");
}

TEST_F(UIControllerTest, ShopPanelHoldsOnePairOfMoneyHandlersHoweverOftenItIsShown) {
    ui->ShowShopPanel();
    ui->ShowShopPanel();
    ui->ShowShopPanel();
    PlayerStorage::SetMoney(2500);  // a bare money change: only the panel's handlers see it
    EXPECT_EQ(MoneyText(), "2.5K");
    ui->HideShopPanel();
    EXPECT_FALSE(ui->HasShopPanelMoneyHandlers());
    // Had the three shows added three pairs of handlers, the single hide would have left two, and
    // the text would have moved to 7.0K here.
    PlayerStorage::SetMoney(7000);
    EXPECT_EQ(MoneyText(), "2.5K") << "one hide ends every refresh the shows started";
    // Showing the panel also reads the current amount, so the change made while it was hidden
    // appears without another money event.
    ui->ShowShopPanel();
    EXPECT_EQ(MoneyText(), "7.0K");
}

// Level indices start at 0 and a day is the index divided by three, plus one: index 2 is still day
// 1, index 3 opens day 2, and 7 / 3 = 2 gives day 3.
TEST_F(UIControllerTest, DayLabelCountsDaysOfThreeLevels) {
    for (auto [level, text] : {std::pair{0, "DAY 1"}, {2, "DAY 1"}, {3, "DAY 2"}, {7, "DAY 3"}}) {
        PlayerStorage::SetCurrentLevelIndex(level);
        ui->ShowShopPanel();
        EXPECT_EQ(ui->dayText->text(), text) << "level " << level;
    }
}

struct ButtonsCase {
    int level;
    bool feed;
    bool claw;
};

class ShopButtonsTest : public test::HubFixture, public ::testing::WithParamInterface<ButtonsCase> {};

// The index starts at 0, so the feed button appears at index 1 and the claw machine at index 2.
// The level is set before the panel is shown, because showing is what settles the buttons.
TEST_P(ShopButtonsTest, FeedFromTheSecondLevelClawFromTheThird) {
    PlayerStorage::SetCurrentLevelIndex(GetParam().level);
    ui->ShowShopPanel();
    EXPECT_EQ(Shown(ui->goToInstagramButton), GetParam().feed);
    EXPECT_EQ(Shown(ui->goToClawMachineButton), GetParam().claw);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShopButtonsTest,
                         ::testing::Values(ButtonsCase{0, false, false}, ButtonsCase{1, true, false},
                                           ButtonsCase{2, true, true}),
                         [](const auto& p) { return "Level" + std::to_string(p.param.level); });

// Three tracks of three prices each unless a case says otherwise: levels 0 and 1 are
// open, level 2 is complete.
struct MarkerCase {
    const char* name;
    float money;
    // The level each track has reached. At level 0 the next price is the first in the track's
    // list.
    int floor, wall, interior;
    std::vector<int> floorPrices;
    bool lit;
    // The default lets a case give floor prices alone; the case about the completed floor replaces
    // it to put the wall out of reach. The interior prices are the same in every case.
    std::vector<int> wallPrices = {150, 250, 350};
};

class UpgradeMarkerTest : public test::HubFixture, public ::testing::WithParamInterface<MarkerCase> {};

// Money must be strictly above the next price of a track that is still open. With all three at
// level 0 the next prices are 100, 150 and 120, so 100 leaves the marker dark and 101 lights it.
TEST_P(UpgradeMarkerTest, LightsWhenMoneyPassesAnOpenTracksNextPrice) {
    const MarkerCase& c = GetParam();
    PriceUpgradeShopData prices{c.floorPrices, c.wallPrices, {120, 220, 320}};
    // The hub is given the address of a local, so it is cleared again at the end of the test
    // before the prices go. The check in between is an EXPECT, which carries on after a failure
    // and does not skip the clearing.
    ui->priceUpgradeShopData = &prices;
    PlayerStorage::SetMoney(c.money);
    PlayerStorage::SetCurrentFloorLevel(c.floor);
    PlayerStorage::SetCurrentWallLevel(c.wall);
    PlayerStorage::SetCurrentInteriorLevel(c.interior);
    ui->ShowShopPanel();
    EXPECT_EQ(Shown(ui->imageMarkerUpgradeShop), c.lit);
    ui->priceUpgradeShopData = nullptr;
}

// Where the floor is complete, 301 exceeds its last price of 300 but not the open wall's 900, so a
// finished track must not be compared at all. Level 9 of three prices and level 0 of an empty list
// have no next price to read; the other two tracks are complete there, so a lit marker could come
// from the floor alone.
INSTANTIATE_TEST_SUITE_P(
    Tracks, UpgradeMarkerTest,
    ::testing::Values(MarkerCase{"EqualToTheCheapest", 100, 0, 0, 0, {100, 200, 300}, false},
                      MarkerCase{"OneMoreThanTheCheapest", 101, 0, 0, 0, {100, 200, 300}, true},
                      MarkerCase{"OneMoreThanTheInterior", 121, 2, 2, 0, {100, 200, 300}, true},
                      MarkerCase{"EveryTrackComplete", 1e6f, 2, 2, 2, {100, 200, 300}, false},
                      // The floor is complete at 300; money above it but below the open wall.
                      MarkerCase{"CompleteTrackNeverLights", 301, 2, 0, 2, {100, 200, 300}, false, {900, 950}},
                      MarkerCase{"LevelPastTheList", 1e6f, 9, 2, 2, {100, 200, 300}, false},
                      MarkerCase{"EmptyList", 1e6f, 0, 2, 2, {}, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(UIControllerTest, FirstClawMachineVisitEverIsReportedAsForced) {
    PlayerStorage::SetCurrentLevelIndex(2);
    ui->ShowShopPanel();
    int opened = 0, closed = 0;
    // These signals belong to Hub and not to the controller in the scene, so the counters carry on
    // through the Restart below and reach 2, one for each visit.
    auto o = Hub::OpenMachineClawGame.Subscribe([&] { ++opened; });
    auto c = Hub::CloseMachineClawGame.Subscribe([&] { ++closed; });

    Tap(ui->goToClawMachineButton);
    EXPECT_TRUE(Shown(ui->clawMachineGameScreen));
    EXPECT_FALSE(ui->IsShopPanelShown());
    // The start buttons appear after a timed wait, so the extra 0.05 s takes the clock past its
    // end.
    t->Seconds(UIController::ReturnToShopSeconds + 0.05);
    EXPECT_TRUE(Shown(ui->startClawMachineGameButton));
    EXPECT_TRUE(Shown(ui->noThanksMachineButton)) << "no tickets: the way out beside the start";
    t->Seconds(2.0);  // the first opening fills the machine before the way back shows
    Tap(ui->backClawMachineButton);
    EXPECT_FALSE(Shown(ui->clawMachineGameScreen));
    t->Seconds(UIController::ReturnToShopSeconds + 0.05);
    EXPECT_TRUE(ui->IsShopPanelShown());
    // The mark is written to the prefs, which Restart must keep: it is what makes the visit of the
    // later run an ordinary one.
    EXPECT_EQ(engine::Prefs::GetInt(UIController::SendForceClawMachineEventKey), 1);

    Restart();  // a later run of the game
    PlayerStorage::SetCurrentLevelIndex(2);
    Tap(ui->goToClawMachineButton);
    t->Seconds(UIController::ReturnToShopSeconds + 0.05);
    // This visit leaves by the other button, so both ways out are shown to report an exit and to
    // raise the close signal.
    Tap(ui->noThanksMachineButton);
    t->Frames(3);
    std::vector<std::string> claw;
    for (const std::string& id : Events())
        if (id.find("Claw_Machine") != std::string::npos) claw.push_back(id);
    // The whole list is compared in order, so a doubled event or a forced event in the second run
    // would fail as surely as a missing one.
    EXPECT_EQ(claw, (std::vector<std::string>{"Force_Claw_Machine_Entry", "Force_Claw_Machine_Exit",
                                              "Claw_Machine_Entry", "Claw_Machine_Exit"}));
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(closed, 2);
}

TEST_F(UIControllerTest, ClawMachineStaysShutWhileALevelIsStarting) {
    PlayerStorage::SetCurrentLevelIndex(2);
    ui->ShowShopPanel();
    // The hub asks this link when the button is tapped. Answering true refuses the opening before
    // the panel hides or an event is sent.
    UIHubLinks::Current().isShopGameStarted = [] { return true; };
    Tap(ui->goToClawMachineButton);
    t->Frames(3);
    EXPECT_FALSE(Shown(ui->clawMachineGameScreen));
    EXPECT_TRUE(ui->IsShopPanelShown());
    for (const std::string& id : Events()) EXPECT_EQ(id.find("Claw_Machine"), std::string::npos) << id;
}

TEST_F(UIControllerTest, PaidClawPlayLeavesTheButtonsAndMarksTheGameStarted) {
    PlayerStorage::SetCurrentLevelIndex(2);
    ui->ShowShopPanel();
    // With the play already paid for there is nothing left to offer, so neither the start nor the
    // way out beside it appears and the game counts as started once the wait is over.
    UIHubLinks::Current().isPayedForStartClawMachine = [] { return true; };
    Tap(ui->goToClawMachineButton);
    t->Seconds(UIController::ReturnToShopSeconds + 0.05);
    EXPECT_FALSE(Shown(ui->startClawMachineGameButton));
    EXPECT_FALSE(Shown(ui->noThanksMachineButton));
    EXPECT_TRUE(ui->IsClawMachineGameStarted());
    t->Seconds(2.0);  // the first opening fills the machine before the way back shows
    Tap(ui->backClawMachineButton);
    EXPECT_FALSE(ui->IsClawMachineGameStarted()) << "leaving the machine ends its game";
}

// Each bonus screen: its button on the shop panel opens it and hides the panel; its own
// button closes it and brings the panel back (after 0.4 s where the hub waits).
struct ScreenCase {
    const char* name;
    // Pointers to members let one test body reach different buttons and screens of the hub through
    // ui->*c.open and the like.
    engine::Ref<engine::ui::Button> UIController::*open;
    engine::Ref<engine::GameObject> UIController::*screen;
    engine::Ref<engine::ui::Button> UIController::*close;
    Hub::Signal* opened;
    Hub::Signal* closed;
    const char* entry;
    const char* exit;
    // True where the panel returns after ReturnToShopSeconds, false where it must be back as soon
    // as the screen closes.
    bool waits;
};

class BonusScreenTest : public test::HubFixture, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(BonusScreenTest, OpensFromTheShopPanelAndHandsBack) {
    const ScreenCase& c = GetParam();
    ui->ShowShopPanel();
    int opened = 0, closed = 0;
    auto o = c.opened->Subscribe([&] { ++opened; });
    auto k = c.closed->Subscribe([&] { ++closed; });
    // Taken before the visit. The money set while the screen is open makes the new save text
    // differ, so an unchanged string means closing did not write.
    const std::string before = engine::Prefs::GetString(PlayerStorage::PLAYER_DATA_KEY);

    Tap(ui->*c.open);
    EXPECT_TRUE(Shown(ui->*c.screen));
    EXPECT_FALSE(ui->IsShopPanelShown());
    EXPECT_EQ(opened, 1);
    PlayerStorage::SetMoney(77);  // something for the close to save
    Tap(ui->*c.close);
    EXPECT_FALSE(Shown(ui->*c.screen));
    EXPECT_EQ(closed, 1);
    EXPECT_NE(engine::Prefs::GetString(PlayerStorage::PLAYER_DATA_KEY), before) << "closing saves";
    if (c.waits) {
        EXPECT_FALSE(ui->IsShopPanelShown());
        // Brackets the 0.4 s wait: the panel is still hidden at 0.3 s and back at 0.45 s.
        t->Seconds(UIController::ReturnToShopSeconds - 0.1);
        EXPECT_FALSE(ui->IsShopPanelShown());
        t->Seconds(0.15);
    }
    EXPECT_TRUE(ui->IsShopPanelShown());
    t->Frames(3);
    const std::vector<std::string> events = Events();
    EXPECT_NE(std::find(events.begin(), events.end(), c.entry), events.end()) << c.entry;
    EXPECT_NE(std::find(events.begin(), events.end(), c.exit), events.end()) << c.exit;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, BonusScreenTest,
    ::testing::Values(ScreenCase{"Upgrades", &UIController::goToUpgradeShopButton, &UIController::upgradeShopScreen,
                                 &UIController::backUpgradeShopScreenButton, &Hub::OpenUpgradeShopMode,
                                 &Hub::CloseUpgradeShopMode, "Shop_Upgrade_Entry", "Shop_Upgrade_Exit", true},
                      ScreenCase{"Missions", &UIController::goToDailyMissionScreen, &UIController::dailyMissionScreen,
                                 &UIController::closeDailyMissionScreen, &Hub::OpenDailyMisionScreen,
                                 &Hub::CloseDailyMissionScreen, "Missions_Entry", "Missions_Exit", false}),
    [](const auto& p) { return std::string(p.param.name); });

// The analytics level counts from 0 and is reported from 1, so 4 becomes Level_5 in both events.
TEST_F(UIControllerTest, OfflinePanelReportsTheLevelItCameUpIn) {
    PlayerStorage::SetCurrentAnalyticsLevel(4);
    bool announcerShrunk = false;
    // The link writes into a local captured by reference, which shows that the announcer is shrunk
    // with the panel and restored when it goes.
    UIHubLinks::Current().setScaleAnnouncer = [&](bool shrink) { announcerShrunk = shrink; };
    InternetConnectionManager::OnGamePaused.Invoke(true);
    EXPECT_TRUE(Shown(ui->internetConnectionPanel));
    EXPECT_TRUE(announcerShrunk);
    InternetConnectionManager::OnGamePaused.Invoke(false);
    EXPECT_FALSE(Shown(ui->internetConnectionPanel));
    EXPECT_FALSE(announcerShrunk);
    t->Frames(3);
    std::vector<std::string> panel;
    // Searching backwards from position 0 can match only at the start, so this keeps the ids that
    // begin with the panel's name.
    for (const std::string& id : Events())
        if (id.rfind("Internet_Connection_Panel", 0) == 0) panel.push_back(id);
    EXPECT_EQ(panel, (std::vector<std::string>{"Internet_Connection_Panel:Show:Level_5",
                                               "Internet_Connection_Panel:Hide:Level_5"}));
}

// The stage is the level index modulo three: 3 gives 0 and 4 gives 1, the stage without bars,
// while 5 gives 2. Ending on 5 also shows that a hidden bar is switched on again.
TEST_F(UIControllerTest, SecondStageOfADayHidesTheStickerAndAccessoryBars) {
    auto* stickerBar = engine::GameObject::Create("StickerBar", &ui->stickeringUI->transform())->AddComponent<UIBonusBar>();
    auto* accessoryBar =
        engine::GameObject::Create("AccessoryBar", &ui->accessoringUI->transform())->AddComponent<UIBonusBar>();
    ui->stickeringSpotBonusProgressBar = stickerBar;
    ui->accesoiringSpotProgressBar = accessoryBar;
    for (auto [level, barShown] : {std::pair{3, true}, {4, false}, {5, true}}) {
        PlayerStorage::SetCurrentLevelIndex(level);
        ui->ShowStickeringUI();
        ui->SetAccessoringUIActive(true);
        EXPECT_TRUE(Shown(ui->stickeringUI));
        // activeSelf reads the bar's own switch, so the state of the screen it hangs under does
        // not blur the result.
        EXPECT_EQ(stickerBar->gameObject().activeSelf(), barShown) << "level " << level;
        EXPECT_EQ(accessoryBar->gameObject().activeSelf(), barShown) << "level " << level;
    }
}

}  // namespace
