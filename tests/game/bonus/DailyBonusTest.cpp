// The daily bonus calendar on the manual wall clock: which cell each visit offers, across
// midnight, missed days, the end of the calendar, a clock set back and the two daylight-saving
// switches; and the asset's days.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/prefs/Prefs.h"
#include "engine/services/PlatformServices.h"
#include "game/bonus/BonusClock.h"
#include "game/bonus/DailyBonus.h"
#include "game/boot/GameBoot.h"
#include "tests/game/state/PlayerStorageFixture.h"
#include "tests/harness/TestEngine.h"

using namespace tw;
using engine::platform::MakeLocalDateTime;
using engine::platform::UtcOffsetRule;
using std::chrono::minutes;

namespace {

// One step of a case. The date and time are local wall-clock values in the case's zone, and what a
// visit claims carries over to the visits after it. A visit with claim set needs an offered cell
// of 0 or more, because that index is passed straight to MarkRewardReceived.
struct Visit {
    int y, mo, d, h, mi;
    int offered;  // the cell offered (index), -1 for none
    bool claim;   // the player takes it
};
struct CalendarCase {
    const char* name;
    UtcOffsetRule zone;
    int level;
    std::vector<Visit> visits;
    // Runs once, after the clock is installed and before the first visit, so it can plant saved
    // values. Left empty, it is skipped.
    std::function<void()> before = {};
};

// Takes the fields as they stand: the count since the epoch of a zoneless date is reused as a UTC
// instant, with no offset applied. Utc(2027, 3, 28, 1) is therefore 01:00 UTC, whatever zone the
// clock uses.
engine::platform::UtcInstant Utc(int y, unsigned mo, unsigned d, int h, int mi = 0) {
    return engine::platform::UtcInstant{MakeLocalDateTime(y, mo, d, h, mi).time_since_epoch()};
}

class DailyBonusCalendarTest : public test::PlayerStorageFixture, public ::testing::WithParamInterface<CalendarCase> {
protected:
    // The order matters: the storage fixture comes first, then the engine, and PlayerStorage is
    // initialized once the game is registered with that engine.
    void SetUp() override {
        PlayerStorageFixture::SetUp();
        t = std::make_unique<test::TestEngine>();
        RegisterGame(t->engine(), {});
        PlayerStorage::Initialize();
    }
    // Undoes SetUp in reverse, so the engine is gone before the storage fixture is torn down.
    void TearDown() override {
        t.reset();
        PlayerStorageFixture::TearDown();
    }
    std::unique_ptr<test::TestEngine> t;
};

TEST_P(DailyBonusCalendarTest, EachVisitOffersTheRightCell) {
    const CalendarCase& c = GetParam();
    PlayerStorage::SetCurrentLevelIndex(c.level);
    // The test keeps its own pointer to the clock it hands to the service, so a later Set moves
    // the time the game reads. The year 2000 is just a start value, replaced before the first
    // question is asked.
    auto clock = std::make_shared<engine::platform::ManualWallClock>(Utc(2000, 1, 1, 0), c.zone);
    t->engine().Service<engine::platform::PlatformServices>().SetClock(clock);
    if (c.before) c.before();
    for (size_t i = 0; i < c.visits.size(); ++i) {
        const Visit& v = c.visits[i];
        SCOPED_TRACE(::testing::Message() << "visit " << i << " at " << v.y << "-" << v.mo << "-" << v.d << " " << v.h
                                          << ":" << v.mi);
        clock->Set(MakeLocalDateTime(v.y, static_cast<unsigned>(v.mo), static_cast<unsigned>(v.d), v.h, v.mi));
        // Stays -1 when no bonus is available, so "nothing offered" is compared like any other
        // answer. The index is read after AttemptStartNewCalendar, so that a calendar that has to
        // begin again shows cell 0 instead of the old position.
        int offered = -1;
        if (DailyBonus::IsBonusAvailable()) {
            DailyBonus::AttemptStartNewCalendar();
            offered = DailyBonus::GetCurrentDayIndex();
        }
        // Stops the case at the first wrong cell, since the later visits build on this one's
        // claim.
        ASSERT_EQ(offered, v.offered);
        if (v.claim) {
            DailyBonus::MarkRewardReceived(offered, true);
            // The shop asks again after the claim, the same day.
            EXPECT_FALSE(DailyBonus::IsBonusAvailable()) << "once a day";
        }
    }
}

// Both switches fall at 01:00 UTC. In March local time jumps from 02:00 to 03:00, making a 23-hour
// day; in October it drops from 03:00 to 02:00, making a 25-hour one.
const UtcOffsetRule kParis = UtcOffsetRule::Switches(minutes{60}, {{Utc(2027, 3, 28, 1), minutes{120}},
                                                                   {Utc(2027, 10, 31, 1), minutes{60}}});

// Calendar days count, not elapsed hours. In FallBackNeverTwoAhead, 00:05 to 23:50 on 31 October
// is 24 h 45 min, yet it is one date and offers nothing more. In ClaimAt2359NextAt0001 two minutes
// are enough for the next cell. TwoDaysMissedStartsAgain skips the 12th and 13th, so the 14th is
// back at cell 0. After a claim on the 10th, a clock set back to the 9th offers nothing, and the
// 10th then gives cell 1. The stale flag's key ends in 7, one past the last index, 6.
INSTANTIATE_TEST_SUITE_P(
    Days, DailyBonusCalendarTest,
    ::testing::Values(
        CalendarCase{"FirstStartOpensDayOne", UtcOffsetRule::Fixed(minutes{0}), 3, {{2027, 4, 10, 10, 0, 0, true}}},
        CalendarCase{"BelowTheFirstLevelNothing", UtcOffsetRule::Fixed(minutes{0}), 2,
                     {{2027, 4, 10, 10, 0, -1, false}, {2027, 4, 11, 10, 0, -1, false}}},
        CalendarCase{"ClaimAt2359NextAt0001", UtcOffsetRule::Fixed(minutes{120}), 3,
                     {{2027, 4, 10, 23, 59, 0, true}, {2027, 4, 11, 0, 1, 1, true}}},
        CalendarCase{"ClaimAt1500ThenQuitNextMorning", UtcOffsetRule::Fixed(minutes{-300}), 3,
                     {{2027, 4, 10, 15, 0, 0, true}, {2027, 4, 11, 9, 0, 1, true}, {2027, 4, 12, 8, 0, 2, false}}},
        CalendarCase{"TwoDaysMissedStartsAgain", UtcOffsetRule::Fixed(minutes{0}), 3,
                     {{2027, 4, 10, 12, 0, 0, true}, {2027, 4, 11, 12, 0, 1, true}, {2027, 4, 14, 12, 0, 0, true},
                      {2027, 4, 15, 12, 0, 1, false}}},
        CalendarCase{"AfterTheLastDayDayOne", UtcOffsetRule::Fixed(minutes{0}), 3,
                     {{2027, 4, 1, 9, 0, 0, true}, {2027, 4, 2, 9, 0, 1, true}, {2027, 4, 3, 9, 0, 2, true},
                      {2027, 4, 4, 9, 0, 3, true}, {2027, 4, 5, 9, 0, 4, true}, {2027, 4, 6, 9, 0, 5, true},
                      {2027, 4, 7, 9, 0, 6, true}, {2027, 4, 8, 9, 0, 0, true}}},
        CalendarCase{"ClockSetBackIsTodayUntilTomorrow", UtcOffsetRule::Fixed(minutes{0}), 3,
                     {{2027, 4, 10, 12, 0, 0, true}, {2027, 4, 9, 12, 0, -1, false}, {2027, 4, 9, 22, 0, -1, false},
                      {2027, 4, 10, 8, 0, 1, true}}},
        CalendarCase{"SpringForwardNextCell", kParis, 3,
                     {{2027, 3, 27, 23, 30, 0, true}, {2027, 3, 28, 23, 30, 1, true}, {2027, 3, 29, 0, 10, 2, false}}},
        CalendarCase{"FallBackNeverTwoAhead", kParis, 3,
                     {{2027, 10, 30, 0, 10, 0, true}, {2027, 10, 31, 0, 5, 1, true}, {2027, 10, 31, 23, 50, -1, false},
                      {2027, 11, 1, 0, 20, 2, false}}},
        CalendarCase{"AStaleFlagPastTheEndIsNotRead", UtcOffsetRule::Fixed(minutes{0}), 3,
                     {{2027, 4, 10, 12, 0, 0, true}, {2027, 4, 11, 12, 0, 1, true}, {2027, 4, 12, 12, 0, 2, false}},
                     [] { engine::Prefs::SetInt("daily_bonus_day_7", 1); }}),
    [](const auto& p) { return std::string(p.param.name); });

// Pins the numbers the calendar cases rely on: level index 3 as the first that gets a bonus, and
// seven cells, which is why the eighth day in a row wraps to cell 0. Changing the asset means
// changing those cases too.
TEST(DailyBonusAssetTest, SevenRisingMoneyDaysFromLevelThree) {
    test::TestEngine t;
    const DailyBonus* data = DailyBonus::asset();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->minLevelIndex, 3);
    ASSERT_EQ(DailyBonus::MaxDays(), 7);
    float last = 0;
    for (int i = 0; i < 7; ++i) {
        // Strictly greater, starting from 0: the first day must pay something, and two equal days
        // in a row would fail.
        EXPECT_GT(DailyBonus::GetCurrencyRewardValue(i), last);
        last = DailyBonus::GetCurrencyRewardValue(i);
        ASSERT_NE(DailyBonus::GetRewardData(i), nullptr);
    }
    // Indexes outside 0 to 6 are answered, not rejected: one past the end gives a null reward, and
    // -1 gives an amount of 0.
    EXPECT_EQ(DailyBonus::GetRewardData(7), nullptr);
    EXPECT_FLOAT_EQ(DailyBonus::GetCurrencyRewardValue(-1), 0.0f);
}

}  // namespace

#include "game/state/GameManager.h"
#include "tests/game/bonus/BonusFixture.h"

namespace {

class DailyBonusFlowTest : public tw::test::BonusFixture {};

// Plays two claims through the real screens. The save starts with no money, day 1 brings it to 100
// and day 2 adds 150, giving 250.
TEST_F(DailyBonusFlowTest, DayOneIsClaimedFromTheCalendarAndTheNextDayOffersDayTwo) {
    SaveAt(3, 0, 0);
    dailyBonusTaken = false;
    std::shared_ptr<engine::platform::ManualWallClock> clock;
    Boot([this, &clock] {
        // Created inside the boot callback, where the engine exists to take it, and captured by
        // reference so that the test can advance it later. 21:30 UTC is 22:30 in Paris on the
        // 27th.
        clock = std::make_shared<engine::platform::ManualWallClock>(Utc(2027, 3, 27, 21, 30), kParis);
        t->engine().Service<engine::platform::PlatformServices>().SetClock(clock);
    });
    ASSERT_TRUE(ClaimDailyBonus());
    EXPECT_TRUE(DailyBonus::GetReceivedDailyBonusIndex(0));
    EXPECT_FLOAT_EQ(PlayerStorage::Money(), 100.0f);
    ASSERT_TRUE(WaitForShopPanel()) << "the shop goes on with its customer";
    EXPECT_FALSE(Active(&UIController::Instance()->uiDailyBonusScreen->gameObject()));

    // The next evening, across the spring switch (23 hours later), back in the shop.
    clock->Advance(std::chrono::hours{23});
    // The clock now reads 20:30 UTC on the 28th, which is 22:30 in Paris at the summer offset.
    // Less than 24 hours have passed, but the local date is a new one, so day 2 is due. Starting
    // the shop level again brings the calendar back.
    GameManager::Instance()->CurrentLevelStarted(GameManager::Instance()->shopLevel);
    ASSERT_TRUE(ClaimDailyBonus());
    EXPECT_TRUE(DailyBonus::GetReceivedDailyBonusIndex(1)) << "day 2";
    EXPECT_FLOAT_EQ(PlayerStorage::Money(), 250.0f);
}

}  // namespace
