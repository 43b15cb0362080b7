/*
 * Tests rate-limited vibration, dates stored as text in the preferences, and index bounds. The
 * vibration test installs a recording backend, counts its calls over simulated frames and puts the
 * previous backend back at the end. Its pending time is static, so it is zeroed first. The date
 * tests write through the utility or straight into the preferences and read back, which covers
 * both the stored text and its parsing.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/HapticsBackend.h"
#include "engine/prefs/Prefs.h"
#include "game/framework/HapticCustomController.h"
#include "game/framework/PlayerPrefsUtility.h"
#include "tests/harness/TestEngine.h"

using namespace tw;
using engine::platform::Haptics;
using engine::platform::RecordingHapticsBackend;

namespace {

TEST(HapticCustomControllerTest, TenFramesOfPendingTimePulseAboutEveryFourthFrameThenStop) {
    tw::test::TestEngine t{1.0 / 60.0};
    auto rec = std::make_unique<RecordingHapticsBackend>();
    // The raw pointer is taken before ownership moves to Haptics, and is used only while the
    // recorder is installed.
    RecordingHapticsBackend* recorder = rec.get();
    Haptics::SetEnabled(true);
    auto previous = Haptics::SetBackend(std::move(rec));
    HapticCustomController::triggersTime = 0.0f;

    struct Adder : engine::Component {
        int frames = 10;
        void Update() override {
            if (frames > 0) {
                --frames;
                HapticCustomController::AddHapticTime();
                EXPECT_LE(HapticCustomController::triggersTime, HapticCustomController::MaxPending + 1e-6f);
            }
        }
    };
    t.Create("adder")->AddComponent<Adder>();
    auto* controller = t.Create("haptics")->AddComponent<HapticCustomController>();
    controller->hapticDelay = controller->minHapticDelay;  // ready for the first pulse
    t.Frames(10);
    const size_t pulses = recorder->calls().size();
    // Ten frames last about 0.167 s. With 0.06 s between pulses the next one falls on the fourth
    // frame after the last, so frames 1, 5 and 9 give at most three.
    EXPECT_GE(pulses, 2u);
    EXPECT_LE(pulses, 3u) << "at most one pulse per 0.06 s";
    // Five frames are about 0.083 s, longer than the gap between pulses, so a leftover pulse would
    // show up.
    t.Frames(5);
    EXPECT_EQ(recorder->calls().size(), pulses) << "no pulses once the time stops coming";
    EXPECT_EQ(HapticCustomController::triggersTime, 0.0f);
    Haptics::SetBackend(std::move(previous));
}

TEST(PlayerPrefsUtilityTest, DatesRoundTripInTheirPackedText) {
    tw::test::TestEngine t;
    const DateTime newYear = DateTime::FromUtc(2020, 1, 1);
    PlayerPrefsUtility::SetDateTime("d", newYear);
    // Comparing the literal text catches a format change that the writer and the reader share,
    // which a round trip alone would miss.
    EXPECT_EQ(engine::Prefs::GetString("d"), "5248820354427387904");
    EXPECT_EQ(PlayerPrefsUtility::GetDateTime("d", {}), newYear);

    const DateTime local = newYear.ToLocal();
    PlayerPrefsUtility::SetDateTime("l", local);
    EXPECT_EQ(engine::Prefs::GetString("l").front(), '-');
    const DateTime back = PlayerPrefsUtility::GetDateTime("l", {});
    EXPECT_EQ(back.kind, DateTimeKind::Local);
    // Compared in UTC, so the result does not depend on the time zone of the machine.
    EXPECT_EQ(back.ToUtc(), newYear);
}

TEST(PlayerPrefsUtilityTest, UnreadableTextGivesTheDefault) {
    tw::test::TestEngine t;
    const DateTime fallback = DateTime::FromUtc(2001, 2, 3);
    EXPECT_EQ(PlayerPrefsUtility::GetDateTime("missing", fallback), fallback);
    struct Case {
        const char* text;
        bool logged;
    };
    const Case cases[] = {
        {"", false},
        {"abc", true},
        {"12x", true},
        {"99999999999999999999", true},  // beyond 64 bits
        {"-1", true},                    // kind 3
        {"3155378976000000000", true},   // past the last date
    };
    for (const Case& c : cases) {
        // A new capture for each row keeps the message of an earlier row from counting for this
        // one.
        engine::LogCapture logs;
        engine::Prefs::SetString("k", c.text);
        EXPECT_EQ(PlayerPrefsUtility::GetDateTime("k", fallback), fallback) << c.text;
        EXPECT_EQ(logs.Contains("no date"), c.logged) << c.text;
    }
}

TEST(CommonUtilityTest, IndexBounds) {
    const std::vector<int> three{1, 2, 3};
    // Valid indices run from 0 to size - 1; a negative one must be refused and not wrap round to a
    // large unsigned value.
    EXPECT_FALSE(CommonUtility::IsIndexExists(three, -1));
    EXPECT_TRUE(CommonUtility::IsIndexExists(three, 0));
    EXPECT_TRUE(CommonUtility::IsIndexExists(three, 2));
    EXPECT_FALSE(CommonUtility::IsIndexExists(three, 3));
    EXPECT_FALSE(CommonUtility::IsIndexExists(std::vector<int>{}, 0));
}

}  // namespace
