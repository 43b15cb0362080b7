/*
 * Checks that haptic calls pass through the on/off setting and the value clean-up before they
 * reach the current backend, and that the rumble pulses stay within bounds. The fixture swaps in a
 * backend that records its calls, and the tests compare that list with what they asked for. The
 * setting and the backend are static state shared by the whole process, so both are put back after
 * each test. The pulse checks at the end need neither the fixture nor a device.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/Haptics.h"
#include "engine/platform/HapticsBackend.h"

using namespace engine::platform;
using Kind = RecordingHapticsBackend::Call::Kind;

// Each case gets a fresh recording backend and the setting on; the defaults come back after.
class HapticsTest : public ::testing::Test {
public:
    void SetUp() override {
        auto rec = std::make_unique<RecordingHapticsBackend>();
        // The raw pointer is taken before ownership moves into Haptics, and it is valid only while
        // that backend exists. Enabling comes before the swap, so the recorder starts with an
        // empty list.
        recorder = rec.get();
        Haptics::SetEnabled(true);
        previous = Haptics::SetBackend(std::move(rec));
    }
    void TearDown() override {
        // SetBackend hands back the backend it replaces. Nobody keeps it here, so the recorder is
        // destroyed and its pointer must not be used afterwards.
        Haptics::SetBackend(std::move(previous));
        Haptics::SetEnabled(true);
    }
    RecordingHapticsBackend* recorder = nullptr;
    std::unique_ptr<HapticsBackend> previous;
};

TEST_F(HapticsTest, CallsReachTheBackendInOrder) {
    const HapticPreset all[] = {HapticPreset::Selection,   HapticPreset::Success,      HapticPreset::Warning,
                                HapticPreset::Failure,     HapticPreset::LightImpact,  HapticPreset::MediumImpact,
                                HapticPreset::HeavyImpact, HapticPreset::RigidImpact,  HapticPreset::SoftImpact};
    for (HapticPreset p : all) Haptics::PlayPreset(p);
    Haptics::PlayContinuous(0.5f, 0.25f, 1.5f);
    Haptics::Stop();
    const auto& calls = recorder->calls();
    // Nine presets take indexes 0 to 8, the continuous call 9 and the stop 10, which makes 11
    // calls.
    ASSERT_EQ(calls.size(), std::size(all) + 2);
    for (size_t i = 0; i < std::size(all); ++i) {
        EXPECT_EQ(calls[i].kind, Kind::Preset);
        EXPECT_EQ(calls[i].preset, all[i]);
    }
    EXPECT_EQ(calls[9].kind, Kind::Continuous);
    EXPECT_FLOAT_EQ(calls[9].intensity, 0.5f);
    EXPECT_FLOAT_EQ(calls[9].sharpness, 0.25f);
    EXPECT_FLOAT_EQ(calls[9].durationSeconds, 1.5f);
    EXPECT_EQ(calls[10].kind, Kind::Stop);
}

TEST_F(HapticsTest, VibrationSettingOffDropsEveryCall) {
    Haptics::PlayContinuous(1.0f, 1.0f, 10.0f);
    Haptics::SetEnabled(false);
    EXPECT_FALSE(Haptics::enabled());
    ASSERT_EQ(recorder->calls().size(), 2u);
    EXPECT_EQ(recorder->calls().back().kind, Kind::Stop);  // what was buzzing stops
    recorder->Clear();
    Haptics::PlayPreset(HapticPreset::MediumImpact);
    Haptics::PlayContinuous(1.0f, 0.5f, 1.0f);
    Haptics::Stop();
    // Switching off when already off sends no second Stop, and an explicit Stop is dropped too
    // while the setting is off.
    Haptics::SetEnabled(false);
    EXPECT_TRUE(recorder->calls().empty());
    Haptics::SetEnabled(true);
    Haptics::PlayPreset(HapticPreset::MediumImpact);
    ASSERT_EQ(recorder->calls().size(), 1u);
    EXPECT_EQ(recorder->calls()[0].preset, HapticPreset::MediumImpact);
}

TEST_F(HapticsTest, ContinuousValuesAreCleaned) {
    const float nan = std::nanf("");
    // The two wanted values are compared only when plays is true; the rows that do not play leave
    // them at 0.
    struct Case {
        float intensity, sharpness, duration;
        bool plays;
        float wantIntensity, wantSharpness;
    };
    // Intensity and sharpness are clamped to 0 to 1, so 2 becomes 1 and -1 becomes 0, and NaN
    // counts as 0. A duration that is zero, negative, NaN or infinite drops the whole call.
    const Case cases[] = {
        {2.0f, -1.0f, 0.5f, true, 1.0f, 0.0f},
        {nan, nan, 0.5f, true, 0.0f, 0.0f},
        {0.5f, 0.5f, 0.0f, false, 0, 0},
        {0.5f, 0.5f, -1.0f, false, 0, 0},
        {0.5f, 0.5f, nan, false, 0, 0},
        {0.5f, 0.5f, std::numeric_limits<float>::infinity(), false, 0, 0},
    };
    for (const Case& c : cases) {
        recorder->Clear();
        Haptics::PlayContinuous(c.intensity, c.sharpness, c.duration);
        ASSERT_EQ(recorder->calls().size(), c.plays ? 1u : 0u) << c.intensity << " " << c.duration;
        if (!c.plays) continue;
        EXPECT_FLOAT_EQ(recorder->calls()[0].intensity, c.wantIntensity);
        EXPECT_FLOAT_EQ(recorder->calls()[0].sharpness, c.wantSharpness);
    }
}

TEST_F(HapticsTest, BackendsAreSwappedAndDefaultToSilent) {
    // Holding the recorder here keeps it alive while it is not installed, so its call list can
    // still be read below.
    auto mine = Haptics::SetBackend(nullptr);
    EXPECT_EQ(mine.get(), recorder);
    EXPECT_STREQ(Haptics::backend().name(), "silent");
    Haptics::PlayPreset(HapticPreset::HeavyImpact);  // goes nowhere, harmlessly
    EXPECT_TRUE(recorder->calls().empty());
    // Without a rumbling controller (as on a build machine) the device pick is silent.
    Haptics::UseDeviceBackend();
    const std::string name = Haptics::backend().name();
    // Either name is accepted, because the pick depends on the controllers of the machine running
    // the test.
    EXPECT_TRUE(name == "silent" || name == "sdl-rumble") << name;
    Haptics::PlayPreset(HapticPreset::Selection);
    Haptics::Stop();
    Haptics::SetBackend(std::move(mine));
}

TEST(SdlRumblePulses, EveryPresetIsAShortPulseWithinMotorRange) {
    // Relies on SoftImpact being the last preset; one numbered after it would not be checked.
    for (int i = 0; i <= static_cast<int>(HapticPreset::SoftImpact); ++i) {
        const auto p = SdlRumbleHapticsBackend::PulseFor(static_cast<HapticPreset>(i));
        EXPECT_GT(p.seconds, 0.0f) << i;
        EXPECT_LE(p.seconds, 0.5f) << i;
        EXPECT_GT(p.low + p.high, 0.0f) << i;
        EXPECT_LE(std::max(p.low, p.high), 1.0f) << i;
    }
    // Heavier impacts push harder than lighter ones.
    const auto weight = [](HapticPreset p) {
        const auto pulse = SdlRumbleHapticsBackend::PulseFor(p);
        return (pulse.low + pulse.high) * pulse.seconds;
    };
    EXPECT_LT(weight(HapticPreset::LightImpact), weight(HapticPreset::MediumImpact));
    EXPECT_LT(weight(HapticPreset::MediumImpact), weight(HapticPreset::HeavyImpact));
}
