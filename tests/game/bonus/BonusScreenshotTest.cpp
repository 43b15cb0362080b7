// Offscreen GL: the bonus features as the player sees them, drawn by the real backend from
// the real main scene at 540x960. Pictures go to $TW_BONUS_SCREENSHOTS (default: the test
// temp folder). Skipped without OpenGL.
#include <gtest/gtest.h>

#include "engine/platform/AppHost.h"
#include "engine/render/Image.h"
#include "engine/render/Screen.h"
#include "engine/ui/ScreenTargets.h"
#include "game/bonus/BubbleBonusController.h"
#include "game/bonus/BonusClock.h"
#include "game/bonus/DailyBonus.h"
#include "game/bonus/ClawMachineGame.h"
#include "game/bonus/ClawMachineGameScreen.h"
#include "game/bonus/ClawMachineResultTracker.h"
#include "game/bonus/ClawMachineTutorial.h"
#include "game/shop/ShopController.h"
#include "game/ui/UIController.h"
#include "tests/game/ui/GameFixture.h"
#include "tests/harness/OffscreenShots.h"
#include "tests/harness/TestEngine.h"

using namespace tw;

namespace {

// Every test writes its save first, then opens the main scene, lets game time pass and takes a
// picture. Save values set after OpenMain could come too late for whatever the scene reads while
// loading.
class BonusScreenshotTest : public test::OffscreenSuite<test::GameFixture> {
protected:
    BonusScreenshotTest() : OffscreenSuite("TW_BONUS_SCREENSHOTS") {}
    // The two flags are static and outlive a test, so they are cleared before the base class sets
    // up.
    void SetUp() override {
        ClawMachineTutorial::isGrabed = false;
        ShopController::isGameStarted = false;
        OffscreenSuite::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be checked here before t is used.
        if (IsSkipped() || HasFatalFailure()) return;
        t->Pointer().SetFinder([](const std::string& name) { return engine::ui::ScreenTargets::CentreOf(name); });
    }
    void TearDown() override {
        OffscreenSuite::TearDown();
        ClawMachineTutorial::isGrabed = false;
    }
    // Call it before any test-specific save values, since it also writes the daily bonus date.
    // Tickets are added to what the save holds, while money of 0 leaves the balance alone.
    void SaveAt(int levels, int tickets, float money = 0) {
        ReturningPlayerAt(levels, levels);
        PlayerStorage::AddTickets(tickets);
        DailyBonus::SetLastReceivedDate(BonusClock::NowUtc());  // today's bonus taken
        if (money > 0) PlayerStorage::SetMoney(money);
    }
    // True when some sampled pixel differs in colour from the one at (10, 10); alpha is ignored.
    // It tells a drawn picture from a flat one, not which screen is showing.
    static bool NonEmpty(const engine::render::Image& shot) {
        if (shot.width == 0) return false;
        const engine::Color32 a = shot.GetPixel(10, 10);
        // Coarse steps keep this cheap: a 540x960 shot gives 26 rows of 19 samples, 494 pixels in
        // all. Detail falling between the samples goes unnoticed.
        for (int y = 0; y < shot.height; y += 37)
            for (int x = 0; x < shot.width; x += 29) {
                const engine::Color32 b = shot.GetPixel(x, y);
                if (b.r != a.r || b.g != a.g || b.b != a.b) return true;
            }
        return false;
    }
};

TEST_F(BonusScreenshotTest, ClawMachineWithItsCapsulesAndThePrizeOpening) {
    SaveAt(4, 2);
    OpenMain(3.5);  // opened by itself, filled, settled
    ClawMachineGame* game = ClawMachineGame::Instance();
    ASSERT_TRUE(game && game->canPress);
    EXPECT_TRUE(NonEmpty(Shot("claw-machine.png")));

    // A capsule in the outlet pays and opens on the prize screen.
    ClawMachineBubleItem* capsule = game->bubleItemsInClawMachine.front().get();
    ASSERT_NE(capsule, nullptr);
    // Released from capture before it is moved by hand.
    capsule->SetCapture(false, nullptr);
    // The point is in the machine's local space, so it follows the machine wherever the scene
    // places it.
    capsule->transform().SetPosition(game->transform().TransformPoint({-0.575f, 0.6f, -0.525f}));
    game->isGameStarted = false;
    // Without a tracker nothing starts the result here, and the prize screen assertion below is
    // what reports it.
    if (auto* tracker = ClawMachineResultTracker::Instance()) tracker->StartResult();
    // Time for the result to be counted and the prize screen to come up.
    t->Seconds(3.0);
    ClawMachineGameScreen* prize = ClawMachineGameScreen::Instance();
    ASSERT_TRUE(prize && prize->IsShowing());
    EXPECT_TRUE(NonEmpty(Shot("claw-prize.png")));
}

TEST_F(BonusScreenshotTest, RoomUpgradesOverTheDecoratedShop) {
    SaveAt(2, 0, 1800);
    // Room levels go into the save before the scene opens, so the shop is already decorated when
    // the upgrade screen covers it.
    PlayerStorage::SetCurrentFloorLevel(3);
    PlayerStorage::SetCurrentWallLevel(2);
    PlayerStorage::SetCurrentInteriorLevel(9);
    OpenMain(4.0);
    UIController* ui = UIController::Instance();
    // The upgrade screen is opened from the shop panel's state, so the panel has to be up first.
    ASSERT_TRUE(ui && ui->IsShopPanelShown());
    ui->ShowUpgradeScreen();
    t->Seconds(0.6);
    EXPECT_TRUE(NonEmpty(Shot("upgrade.png")));
}

TEST_F(BonusScreenshotTest, DailyMissionsWithTheirProgressAndRewards) {
    SaveAt(2, 0, 500);
    // Progress differs between missions, from 640 money earned down to no interior upgrade, so the
    // picture shows rows in different states.
    PlayerStorage::SetProgressMissionCreateToy(3);
    PlayerStorage::SetProgressMissionEarnMoney(640);
    PlayerStorage::SetCurrentLevelMissionDayCompleted(1);
    PlayerStorage::SetProgressMissionDayComleted(1);
    PlayerStorage::SetProgressMissionUpgradeInterior(0);
    OpenMain(4.0);
    UIController* ui = UIController::Instance();
    ASSERT_TRUE(ui && ui->IsShopPanelShown());
    ui->ShowDailyMissionScreen();
    t->Seconds(0.3);
    EXPECT_TRUE(NonEmpty(Shot("missions.png")));
}

TEST_F(BonusScreenshotTest, BonusBubblesFloatOverTheShop) {
    SaveAt(1, 0, 300);
    // Set before loading so that the scene's own spawn picks this group.
    PlayerStorage::SetBubbleBonusNextGroupIndex(3);  // three bubbles: money, money, tickets
    OpenMain(2.0);
    auto* bubbles = BubbleBonusController::Find();
    ASSERT_NE(bubbles, nullptr);
    bubbles->RequestBubbleGroupSpawn(false);  // and a content offer beside them
    t->Seconds(1.2);
    // Three bubbles from the group plus the requested offer make four; the check is a lower bound,
    // so further bubbles do not fail it.
    EXPECT_GE(bubbles->bubblesParent->gameObject().GetComponentsInChildren<BubbleBonus>().size(), 4u);
    EXPECT_TRUE(NonEmpty(Shot("bubbles.png")));
}

TEST_F(BonusScreenshotTest, DailyBonusCalendarOnTheThirdDay) {
    SaveAt(5, 0, 250);
    // Days 1 and 2 taken, the second yesterday.
    DailyBonus::SetReceivedDailyBonusIndex(0, true);
    // Indices start at 0, so this is day 2.
    DailyBonus::SetReceivedDailyBonusIndex(1, true);
    // Replaces the date SaveAt wrote, which marked today's bonus as taken, so it must come after
    // that call. Going back 24 hours lands on the previous UTC date at any time of day.
    DailyBonus::SetLastReceivedDate(BonusClock::NowUtc() - std::chrono::hours{24});
    OpenMain(2.5);
    UIController* ui = UIController::Instance();
    ASSERT_TRUE(ui && ui->uiDailyBonusScreen && ui->uiDailyBonusScreen->gameObject().activeInHierarchy());
    // Also counted from 0: with days 0 and 1 received, index 2 is the third day.
    EXPECT_EQ(DailyBonus::GetCurrentDayIndex(), 2);
    EXPECT_TRUE(NonEmpty(Shot("daily-bonus.png")));
}

}  // namespace
