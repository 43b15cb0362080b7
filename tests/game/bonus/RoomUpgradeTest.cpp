// The room upgrade shop in the real main scene: bought from the shop panel by scripted taps,
// and its rules for prices, tracks, room parts and mission steps.
#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "game/bonus/UpgradeShopController.h"
#include "game/bonus/UpgradeShopScreen.h"
#include "game/framework/Hub.h"
#include "game/framework/ResourceAsset.h"
#include "game/state/GameManager.h"
#include "tests/game/bonus/BonusFixture.h"

using namespace tw;

namespace {

// Buys room upgrades in the booted main scene and compares three places that have to agree: the
// stored levels and money, the buttons and texts of the panel, and the objects shown in the room.
// A test saves a state with SaveAt, boots, optionally with its own prices, and opens the panel
// through OpenFromShop before it buys by tap or by direct call. Floor, wall and interior are
// separate tracks that share the player's money. The stored level is the index into a track's
// prices, and the last price marks the end of the track, so a list of n prices allows n - 1 steps.
class RoomUpgradeTest : public test::BonusFixture {
protected:
    UpgradeShopScreen* Panel() const {
        return UIController::Instance()->upgradeShopScreen->GetComponent<UpgradeShopScreen>();
    }
    UpgradeShopController* Room() const { return engine::FindObjectOfType<UpgradeShopController>(); }
    // Opens the panel from the shop panel's button (the bonus bubbles let go first: one
    // floating over the button would take the tap).
    void OpenFromShop() {
        ASSERT_TRUE(WaitForShopPanel());
        ClearBubbles();
        TapObject(UIController::Instance()->goToUpgradeShopButton->gameObject());
        t->Seconds(0.4);
        ASSERT_TRUE(Active(UIController::Instance()->upgradeShopScreen.get()));
    }
    // Prices for the running game, set before the main scene loads.
    static std::function<void()> WithPrices(std::vector<int> floor, std::vector<int> wall, std::vector<int> interior) {
        // The lists are captured by value because the function runs later, during Boot, when the
        // parameters of this call are gone.
        return [=] {
            PriceUpgradeShopData* data = ResourceAsset<PriceUpgradeShopData>(PriceUpgradeShopData::ResourcePath).Mutable();
            data->listPriceFloorUpgrade = floor;
            data->listPriceWallUpgrade = wall;
            data->listPriceInteriorUpgrade = interior;
        };
    }
    // Null entries are passed over. The result is -1 when nothing in the list is active and -2
    // when exactly two objects are, so neither can match an expected index.
    static int ShownIndex(const std::vector<engine::Ref<engine::GameObject>>& list) {
        int shown = -1;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] && list[i]->activeSelf()) shown = shown < 0 ? static_cast<int>(i) : -2;
        return shown;
    }
};

TEST_F(RoomUpgradeTest, AFloorAndADecorItemBoughtFromTheShopPanel) {
    SaveAt(2, 0, 500);
    Boot();
    UIController* ui = UIController::Instance();
    ASSERT_TRUE(WaitForShopPanel());
    EXPECT_TRUE(Active(ui->imageMarkerUpgradeShop.get())) << "500 reaches a step";
    // The camera's place in the shop, kept to show that opening the panel moves the view and that
    // going back returns it.
    const engine::vec3 shopPose = engine::render::Camera::main()->transform().position();
    OpenFromShop();
    EXPECT_GT(glm::length(engine::render::Camera::main()->transform().position() - shopPose), 0.5f) << "the room view";
    UpgradeShopScreen* panel = Panel();
    EXPECT_EQ(panel->textPriceUpgradeFloor->text(), "150");
    EXPECT_EQ(panel->textCurrentLevelFloor->text(), "level 0");
    ASSERT_TRUE(Active(&panel->upgradeFlorButton->gameObject()));
    EXPECT_FALSE(Active(&panel->upgradeFlorRewardButton->gameObject()));

    TapObject(panel->upgradeFlorButton->gameObject());
    EXPECT_EQ(PlayerStorage::CurrentFloorLevel(), 1);
    // The first floor step costs 150, so 500 leaves 350. The next one asks 400, which is why the
    // money button then gives way to the video button.
    EXPECT_FLOAT_EQ(PlayerStorage::Money(), 350.0f);
    EXPECT_EQ(panel->textCurrentLevelFloor->text(), "level 1");
    EXPECT_EQ(panel->textPriceUpgradeFloor->text(), "400");
    EXPECT_EQ(ShownIndex(Room()->listFloors), 1);
    EXPECT_FALSE(Active(&panel->upgradeFlorButton->gameObject())) << "350 does not reach 400";
    EXPECT_TRUE(Active(&panel->upgradeFlorRewardButton->gameObject()));

    TapObject(panel->upgradeInteriorItemButton->gameObject());
    EXPECT_EQ(PlayerStorage::CurrentInteriorLevel(), 1);
    // Decor adds up where floors replace each other: level 1 shows item 0 and each further level
    // one more, while the floor shown is the one whose index equals the level.
    EXPECT_TRUE(Room()->listInteriorItem[0]->activeSelf()) << "the first item comes with the first step";
    EXPECT_FALSE(Room()->listInteriorItem[1]->activeSelf());
    // The floor and the decor item have each counted as one mission step.
    EXPECT_EQ(PlayerStorage::ProgressMissionUpgradeInterior(), 2);

    TapObject(ui->backUpgradeShopScreenButton->gameObject());
    t->Seconds(0.6);
    EXPECT_FALSE(Active(ui->upgradeShopScreen.get()));
    EXPECT_TRUE(ui->IsShopPanelShown());
    EXPECT_LT(glm::length(engine::render::Camera::main()->transform().position() - shopPose), 1e-3f);
}

struct PriceCase {
    const char* name;
    float money;
    bool moneyShown, videoShown;
};
class UpgradePriceTest : public RoomUpgradeTest, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(UpgradePriceTest, MoneyAgainstThePriceChoosesTheButton) {
    SaveAt(2, 0, 0);
    // Two prices per track are the least that leave a step to buy; with a single price the track
    // would already be done and show neither button.
    Boot(WithPrices({100, 200}, {100, 200}, {100, 200}));
    OpenFromShop();
    UpgradeShopScreen* panel = Panel();
    // Known state first: the video look (no money), then the case's money.
    ASSERT_TRUE(Active(&panel->upgradeFlorRewardButton->gameObject()));
    PlayerStorage::SetMoney(GetParam().money);
    // Changing the stored money does not by itself set up the buttons for this check; Init is
    // called to choose them again.
    panel->Init();
    EXPECT_EQ(Active(&panel->upgradeFlorButton->gameObject()), GetParam().moneyShown);
    EXPECT_EQ(Active(&panel->upgradeFlorRewardButton->gameObject()), GetParam().videoShown);
}

// Above and below the price the money decides. At exactly 100 the buttons stay as they were, and
// the test has put them in the video state first, so that state is expected.
INSTANTIATE_TEST_SUITE_P(Money, UpgradePriceTest,
                         ::testing::Values(PriceCase{"Above", 101, true, false}, PriceCase{"Below", 99, false, true},
                                           PriceCase{"ExactlyKeepsTheLastState", 100, false, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(RoomUpgradeTest, AOnePriceTrackIsDoneAtOnceATwoPriceTrackHasOneStep) {
    SaveAt(2, 0, 1000);
    Boot(WithPrices({300}, {100, 250}, {100, 200, 300}));
    OpenFromShop();
    UpgradeShopScreen* panel = Panel();
    EXPECT_TRUE(Active(panel->imageLevelDoneFloor.get()));
    EXPECT_TRUE(Active(panel->backDoneFloor.get()));
    EXPECT_FALSE(Active(&panel->upgradeFlorButton->gameObject()));
    EXPECT_FALSE(Active(&panel->upgradeFlorRewardButton->gameObject()));
    // The button is hidden, so the purchase is called directly to show that the track itself
    // refuses it: 1000 would easily cover the 300.
    panel->UpgradeFloorForMoney();
    EXPECT_EQ(PlayerStorage::CurrentFloorLevel(), 0);

    // The wall's one step costs 100, which takes 1000 to 900. Level 1 is the index of the last
    // price, so the track is done and the 250 is not charged.
    TapObject(panel->upgradeWallButton->gameObject());
    EXPECT_EQ(PlayerStorage::CurrentWallLevel(), 1);
    EXPECT_TRUE(Active(panel->imageLevelDoneWall.get()));
    EXPECT_FALSE(Active(&panel->upgradeWallButton->gameObject()));
    EXPECT_FLOAT_EQ(PlayerStorage::Money(), 900.0f) << "the last price is shown, never asked";

    // A video step on the last open level completes the track at once.
    PlayerStorage::SetMoney(0);
    panel->Init();
    // Three prices allow two steps, and the two calls take the interior from level 0 to level 2.
    // With no money left, the steps can only come from the video path.
    panel->UpgradeInteriorItemForRewardVideo(*panel->upgradeInteriorItemRewardButton);
    panel->UpgradeInteriorItemForRewardVideo(*panel->upgradeInteriorItemRewardButton);
    EXPECT_EQ(PlayerStorage::CurrentInteriorLevel(), 2);
    EXPECT_TRUE(Active(panel->imageLevelDoneInterior.get()));
    EXPECT_FALSE(Active(&panel->upgradeInteriorItemRewardButton->gameObject()));
    EXPECT_TRUE(Room()->listInteriorItem[0]->activeSelf());
    EXPECT_TRUE(Room()->listInteriorItem[1]->activeSelf()) << "earlier items stay";
}

TEST_F(RoomUpgradeTest, AMoneyStepNeedsTheWholePrice) {
    SaveAt(2, 0, 100);
    Boot();
    OpenFromShop();
    // Called directly, past the panel's choice of button. A refused step must leave the level, the
    // money and the mission count as they were.
    Panel()->UpgradeWallForMoney();  // 100 of 200
    EXPECT_EQ(PlayerStorage::CurrentWallLevel(), 0);
    EXPECT_FLOAT_EQ(PlayerStorage::Money(), 100.0f);
    EXPECT_EQ(PlayerStorage::ProgressMissionUpgradeInterior(), 0);
}

TEST_F(RoomUpgradeTest, AStoredLevelPastThePricesIsReadAsTheLastOne) {
    SaveAt(2, 0, 5000);
    // Stored before the boot, as a save from a longer price list would be. The level is read as 5,
    // the index of the last price, so text, floor and done mark agree.
    PlayerStorage::SetCurrentFloorLevel(40);
    Boot();
    OpenFromShop();
    UpgradeShopScreen* panel = Panel();
    EXPECT_EQ(panel->textCurrentLevelFloor->text(), "level 5");
    EXPECT_TRUE(Active(panel->imageLevelDoneFloor.get()));
    EXPECT_EQ(ShownIndex(Room()->listFloors), 5);
    // On a finished track a purchase takes nothing, even with 5000 in hand.
    panel->UpgradeFloorForMoney();
    EXPECT_FLOAT_EQ(PlayerStorage::Money(), 5000.0f);
}

TEST_F(RoomUpgradeTest, AfterThreeShopVisitsAStepCountsOneMissionStep) {
    SaveAt(2, 0, 2000);
    Boot();
    ASSERT_TRUE(WaitForShopPanel());
    // The boot already made the first visit, so two more starts of the shop level bring the count
    // to three.
    for (int visit = 0; visit < 2; ++visit) {
        GameManager::Instance()->CurrentLevelStarted(GameManager::Instance()->shopLevel);
        ASSERT_TRUE(WaitForShopPanel());
    }
    OpenFromShop();
    TapObject(Panel()->upgradeFlorButton->gameObject());
    EXPECT_EQ(PlayerStorage::ProgressMissionUpgradeInterior(), 1);
    // Taps whichever wall button is on show, since a step paid with money and one earned by video
    // both count as one mission step.
    TapObject(Panel()->upgradeWallRewardButton->gameObject().activeSelf() ? Panel()->upgradeWallRewardButton->gameObject()
                                                                          : Panel()->upgradeWallButton->gameObject());
    EXPECT_EQ(PlayerStorage::ProgressMissionUpgradeInterior(), 2);
}

}  // namespace
