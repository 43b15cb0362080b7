// The daily missions in the real main scene on a manual wall clock: claims from the shop
// panel by scripted taps, the goals' ladders, the period countdown and the sticker rewards.
#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "engine/services/PlatformServices.h"
#include "game/bonus/BonusClock.h"
#include "game/bonus/DailyMission.h"
#include "game/bonus/DailyMissionManager.h"
#include "game/framework/ResourceAsset.h"
#include "tests/game/bonus/BonusFixture.h"

using namespace tw;
using Save = DailyMissionData::Save;

namespace {

// Drives the missions screen as a player would, by tapping its buttons, and reads the results from
// the manager, its rows and PlayerStorage. Saved state is written before the boot; the helpers
// that go through Manager() or Ui() need the scene to be up.
class DailyMissionTest : public test::BonusFixture {
protected:
    using Clock = engine::platform::ManualWallClock;
    // The clock has to be in place before the main scene starts, hence the callback. beforeMain
    // runs right after it, for changes the scene must find when it loads.
    void BootOnClock(const std::function<void()>& beforeMain = {}) {
        Boot([this, beforeMain] {
            clock = std::make_shared<Clock>(engine::platform::MakeLocalDateTime(2027, 4, 10, 12));
            t->engine().Service<engine::platform::PlatformServices>().SetClock(clock);
            if (beforeMain) beforeMain();
        });
    }
    DailyMissionManager* Manager() const { return DailyMissionManager::Instance(); }
    UIController* Ui() const { return UIController::Instance(); }
    // The bonus bubbles let go first: one floating over the button would take the tap.
    void Open() {
        ClearBubbles();
        TapObject(Ui()->goToDailyMissionScreen->gameObject());
        // Gives the tap a frame to take effect before the screen is checked.
        t->Frames(1);
        ASSERT_TRUE(Active(Ui()->dailyMissionScreen.get()));
    }
    void Close() {
        TapObject(Ui()->closeDailyMissionScreen->gameObject());
        t->Frames(1);
    }
    // Finds a row by its goal and not by its position, skipping empty slots and rows without data.
    // Returns null when no row shows the goal, so callers that are unsure must check.
    DailyMission* Row(Save goal) const {
        for (auto& row : Manager()->listDailyMissions)
            if (row && row->CurrentDailyMissionData() && row->CurrentDailyMissionData()->SaveId() == goal) return row.get();
        return nullptr;
    }
    // Writes the saved counter directly, without playing the action that would raise it.
    // UpgradeInterior has no case of its own and is served by the default.
    static void SetProgress(Save goal, int value) {
        switch (goal) {
            case Save::CreateToy: PlayerStorage::SetProgressMissionCreateToy(value); break;
            case Save::EarnMoney: PlayerStorage::SetProgressMissionEarnMoney(value); break;
            case Save::BuyAccesiorForRewardVideo: PlayerStorage::SetProgressMissionBuyAccesiorForRewardVideo(value); break;
            case Save::DayCompleted: PlayerStorage::SetProgressMissionDayComleted(value); break;
            default: PlayerStorage::SetProgressMissionUpgradeInterior(value); break;
        }
    }
    // Returns a reference into the manager's own list, so it needs a booted scene and must not
    // outlive it. An unknown goal throws, which fails the test instead of handing back a null.
    const DailyMissionData& Goal(Save goal) const {
        for (const auto& g : Manager()->listDailyMissionDatas)
            if (g.SaveId() == goal) return g;
        throw std::runtime_error("no goal");
    }
    // Taps the row's claim button, which must already be showing: a row whose goal was reached
    // after the screen opened needs UpdateParameters first. The 0.3 seconds let the claimed row
    // fold away. A failed ASSERT in here leaves just this helper, and the calling test runs on.
    void Claim(Save goal) {
        DailyMission* row = Row(goal);
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(Active(&row->buttonClaim->gameObject()));
        TapObject(row->buttonClaim->gameObject());
        t->Seconds(0.3);
    }
    // Shared with the platform service, so advancing it here moves the game's time while no frames
    // run.
    std::shared_ptr<Clock> clock;
};

// Follows one claim from start to end: 3 toys meet the first target of 3, and the 300 reward turns
// the saved 100 into 400. The claim also raises the goal's level to 1 and puts its counter back to
// 0.
TEST_F(DailyMissionTest, AGoalReachedLightsTheMarkerAndIsClaimedFromTheShopPanel) {
    SaveAt(2, 0, 100);
    PlayerStorage::SetProgressMissionCreateToy(3);
    BootOnClock();
    ASSERT_TRUE(WaitForShopPanel());
    EXPECT_TRUE(Active(Ui()->imageMarkerDailyMission.get()));
    Open();
    ASSERT_EQ(Manager()->listDailyMissions.size(), 5u);
    EXPECT_NEAR(Manager()->timeLeft, 86400.0f, 0.1f) << "no period yet: a fresh one starts";
    // Compares hours and minutes and leaves the seconds out, because the countdown is already
    // running: a moment below 86400 is floored to 23 : 59 : 59.
    EXPECT_EQ(Manager()->timerText->text().substr(0, 7), "23 : 59");
    DailyMission* row = Row(Save::CreateToy);
    EXPECT_EQ(row->textNameMission->text(), "Make toys");
    EXPECT_EQ(row->textReward->text(), "x300");
    EXPECT_EQ(row->textCurrentProgressMission->text(), "3");
    EXPECT_EQ(row->textNecessaryValueMission->text(), "3");
    Claim(Save::CreateToy);
    EXPECT_FLOAT_EQ(PlayerStorage::Money(), 400.0f);
    EXPECT_EQ(PlayerStorage::CurrentLevelMissionCreateToy(), 1);
    EXPECT_EQ(PlayerStorage::ProgressMissionCreateToy(), 0);
    EXPECT_TRUE(DailyMissionManager::IsDailyMissionComplete(Save::CreateToy));
    EXPECT_FALSE(row->gameObject().activeSelf()) << "the claimed row folds away";
    Close();
    EXPECT_FALSE(Active(Ui()->dailyMissionScreen.get()));
    EXPECT_FALSE(Active(Ui()->imageMarkerDailyMission.get()));
}

class DailyMissionGoalTest : public DailyMissionTest, public ::testing::WithParamInterface<Save> {};

// Runs once per goal. Each goal starts with a progress of 1, so a counter wrongly reset by another
// goal's claim would show up as 0.
TEST_P(DailyMissionGoalTest, AClaimRaisesOnlyItsOwnGoal) {
    SaveAt(2, 0, 0);
    for (int g = 0; g < 5; ++g) SetProgress(static_cast<Save>(g), 1);
    BootOnClock();
    ASSERT_TRUE(WaitForShopPanel());
    const Save goal = GetParam();
    // Has to follow the boot, since the target is read from the manager's list, and come before
    // Open, so that the rows show it. Going 5 over the target checks that the bar stops at full.
    SetProgress(goal, Goal(goal).ListMissionSettings()[0].necessaryValue + 5);  // above the target
    Open();
    EXPECT_FLOAT_EQ(Row(goal)->imageProgressBar->fillAmount(), 1.0f);
    Claim(goal);
    for (int g = 0; g < 5; ++g) {
        const Save other = static_cast<Save>(g);
        SCOPED_TRACE(DailyMissionData::SaveName(other));
        EXPECT_EQ(Goal(other).CurrentLevel(), other == goal ? 1 : 0);
        if (other == goal) {
            EXPECT_EQ(Goal(other).Progress(), 0);
        } else if (other != Save::EarnMoney) {
            EXPECT_EQ(Goal(other).Progress(), 1);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Goals, DailyMissionGoalTest,
                         ::testing::Values(Save::CreateToy, Save::EarnMoney, Save::BuyAccesiorForRewardVideo,
                                           Save::DayCompleted, Save::UpgradeInterior),
                         [](const auto& p) { return std::string(DailyMissionData::SaveName(p.param)); });

// The counter goes from 999 to 1299 when the 300 for the completed day is paid, which carries
// EarnMoney past its target of 1000. Its own 200 is then counted before the reset; in the opposite
// order 200 would remain.
TEST_F(DailyMissionTest, MoneyRewardsCountForEarnMoneyAndItsOwnRewardIsResetAway) {
    SaveAt(2, 0, 0);
    PlayerStorage::SetProgressMissionDayComleted(1);  // pays 300
    PlayerStorage::SetProgressMissionEarnMoney(999);
    BootOnClock();
    ASSERT_TRUE(WaitForShopPanel());
    Open();
    EXPECT_FALSE(Active(&Row(Save::EarnMoney)->buttonClaim->gameObject())) << "999 of 1000";
    Claim(Save::DayCompleted);
    EXPECT_EQ(PlayerStorage::ProgressMissionEarnMoney(), 1299);
    // The money arrived while the screen was open, so the rows are refreshed here to let EarnMoney
    // show its claim button.
    Manager()->UpdateParameters();
    Claim(Save::EarnMoney);
    EXPECT_EQ(PlayerStorage::ProgressMissionEarnMoney(), 0) << "its own 200 comes before the reset";
    EXPECT_EQ(PlayerStorage::CurrentLevelMissionEarnMoney(), 1);
}

struct TimeTextCase {
    const char* name;
    float seconds;
    const char* text;
};
class MissionTimeTextTest : public ::testing::TestWithParam<TimeTextCase> {};
// FormatTime is static, so no engine is started. Fractions are dropped, not rounded: 59.9 gives
// 59, and 62.5 gives one minute and 2 seconds. Below zero the text stays at zero, and hours are
// not cut to two digits: 360000 / 3600 is 100.
TEST_P(MissionTimeTextTest, TwoDigitsPerFieldFlooredSeconds) {
    EXPECT_EQ(DailyMissionManager::FormatTime(GetParam().seconds), GetParam().text);
}
INSTANTIATE_TEST_SUITE_P(Texts, MissionTimeTextTest,
                         ::testing::Values(TimeTextCase{"UnderAMinute", 59.9f, "00 : 00 : 59"},
                                           TimeTextCase{"AnHour", 3600.0f, "01 : 00 : 00"},
                                           TimeTextCase{"AMinuteAndAHalfSecondMore", 62.5f, "00 : 01 : 02"},
                                           TimeTextCase{"Negative", -3.0f, "00 : 00 : 00"},
                                           TimeTextCase{"AHundredHours", 360000.0f, "100 : 00 : 00"}),
                         [](const auto& p) { return std::string(p.param.name); });

// With the screen closed no countdown runs, so the time away is taken from the wall clock at the
// next opening. 100 seconds left minus 40 away gives 60 in the same period; 100 minus 100 leaves
// none, and a new day-long period begins.
TEST_F(DailyMissionTest, ThePeriodRunsOnInWallClockTimeWhileClosed) {
    SaveAt(2, 0, 0);
    PlayerStorage::SetProgressMissionCreateToy(3);
    BootOnClock();
    ASSERT_TRUE(WaitForShopPanel());
    Open();
    Claim(Save::CreateToy);
    // Shortens the period while the screen is open. It must be set before Close, which keeps the
    // remaining time for the next opening.
    Manager()->timeLeft = 100.0f;
    Close();
    clock->Advance(std::chrono::seconds{40});
    Open();
    EXPECT_NEAR(Manager()->timeLeft, 60.0f, 0.1f);
    EXPECT_TRUE(DailyMissionManager::IsDailyMissionComplete(Save::CreateToy));
    EXPECT_FALSE(Row(Save::CreateToy)->gameObject().activeSelf()) << "claimed this period: no row";
    Manager()->timeLeft = 100.0f;
    Close();
    clock->Advance(std::chrono::seconds{100});
    Open();
    EXPECT_NEAR(Manager()->timeLeft, 86400.0f, 0.1f);
    EXPECT_FALSE(DailyMissionManager::IsDailyMissionComplete(Save::CreateToy));
    EXPECT_TRUE(Row(Save::CreateToy)->gameObject().activeSelf()) << "a new period brings the goal back";
    // A new period clears the claimed flag but keeps the level reached, so the target is now 5
    // where it was 3.
    EXPECT_EQ(Row(Save::CreateToy)->textNecessaryValueMission->text(), "5") << "at its next level";
}

// Covers the other way a period can end: the countdown reaches zero in front of the player. The
// text then rests at zero, and the closing does the renewal.
TEST_F(DailyMissionTest, APeriodRunningOutWhileOpenStartsAFreshOneAtTheClose) {
    SaveAt(2, 0, 0);
    PlayerStorage::SetProgressMissionCreateToy(3);
    BootOnClock();
    ASSERT_TRUE(WaitForShopPanel());
    Open();
    Claim(Save::CreateToy);
    Manager()->timeLeft = 0.5f;
    // Twice the half second that is left, so the countdown surely passes zero while the screen is
    // still up.
    t->Seconds(1.0);
    EXPECT_EQ(Manager()->timerText->text(), "00 : 00 : 00");
    Close();
    EXPECT_FALSE(DailyMissionManager::IsDailyMissionComplete(Save::CreateToy)) << "the flags are cleared";
    // The close saves a full period together with the current instant. The next opening subtracts
    // the time between the two: 86400 - 10 = 86390.
    EXPECT_FLOAT_EQ(PlayerStorage::TimeLeft(), 86400.0f);
    EXPECT_EQ(BonusClock::Get(DailyMissionManager::PrevDateTimeKey, {}), clock->NowUtc());
    clock->Advance(std::chrono::seconds{10});
    Open();
    EXPECT_NEAR(Manager()->timeLeft, 86390.0f, 0.05f);
    EXPECT_TRUE(Manager()->timerOn) << "the countdown runs again";
    t->Seconds(1.0);
    // A value below the starting one shows that the timer moves again after having stopped at
    // zero.
    EXPECT_LT(Manager()->timeLeft, 86390.0f);
    EXPECT_TRUE(Row(Save::CreateToy)->gameObject().activeSelf());
}

// What the save holds before the boot, whether the sticker is claimed, and the two states expected
// once the screen has closed. Unlocked and obtained are separate: a sticker can be unlocked
// without being the player's.
struct StickerCase {
    const char* name;
    bool unlockedBefore;
    bool claim;
    bool unlockedAfterClose, obtainedAfterClose;
};
class MissionStickerTest : public DailyMissionTest, public ::testing::WithParamInterface<StickerCase> {};

TEST_P(MissionStickerTest, AShownStickerIsLentOnlyWhileTheScreenIsOpen) {
    const StickerCase& c = GetParam();
    SaveAt(2, 0, 0);
    // Level 1 selects the second mission setting, the one given the sticker below, and a progress
    // of 5 meets its target, so the row is ready to claim.
    PlayerStorage::SetCurrentLevelMissionCreateToy(1);  // the sticker level
    PlayerStorage::SetProgressMissionCreateToy(5);
    // A sticker with a price on the trays.
    const ContentKey sticker = ContentKey::Sticker_20;
    if (c.unlockedBefore) PlayerStorage::UnlockContent({sticker});
    // The settings asset is changed before the main scene starts, so that the rows are built with
    // this sticker as the reward.
    BootOnClock([] {
        auto* data = ResourceAsset<DailyMissionsSettings>(DailyMissionsSettings::ResourcePath).Mutable();
        data->listDailyMissionDatas[0].listMissionSettings[1].contentKey = ContentKey::Sticker_20;
    });
    ASSERT_TRUE(WaitForShopPanel());
    Open();
    // Holds in all three cases: while the row shows its reward the sticker counts as unlocked, but
    // showing it does not make it the player's.
    EXPECT_TRUE(PlayerStorage::IsContentUnlocked(sticker));
    EXPECT_FALSE(PlayerStorage::IsContentObtained(sticker));
    ASSERT_TRUE(Row(Save::CreateToy)->reward);
    if (c.claim) {
        Claim(Save::CreateToy);
        // The button for taking the sticker appears some time after the claim, so the test waits
        // for it instead of tapping at once.
        ASSERT_TRUE(RunUntil([this] { return Active(&Manager()->buttonGetReward->gameObject()); }, 2));
        EXPECT_TRUE(Active(Manager()->textNewStiker.get()));
        TapObject(Manager()->buttonGetReward->gameObject());
        // Time for the fade to finish and switch itself off before the close button is tapped.
        t->Seconds(1.5);
        EXPECT_FALSE(Active(&Manager()->imageFade->gameObject()));
    }
    Close();
    // With ShownOnly the close takes the unlock back. A sticker unlocked beforehand keeps its
    // unlock, and a claimed one ends up both unlocked and obtained.
    EXPECT_EQ(PlayerStorage::IsContentUnlocked(sticker), c.unlockedAfterClose);
    EXPECT_EQ(PlayerStorage::IsContentObtained(sticker), c.obtainedAfterClose);
}

INSTANTIATE_TEST_SUITE_P(Stickers, MissionStickerTest,
                         ::testing::Values(StickerCase{"ShownOnly", false, false, false, false},
                                           StickerCase{"UnlockedBeforeStaysUnlocked", true, false, true, false},
                                           StickerCase{"ClaimedPricedStickerIsOwned", false, true, true, true}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
