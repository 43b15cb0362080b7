/*
 * Plays short clips through an AudioMixer and compares the samples and voice positions with values
 * worked out by hand. Play returns the id by which a voice is later queried or stopped, and Mix
 * both fills an interleaved buffer and moves the voices forward. Successive Mix calls therefore
 * continue from where the last one ended.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

using namespace engine::audio;

namespace {

// Every sample has the same value, so a mixed result depends on gain and not on position. With the
// default 1000 Hz rate, a mix at 1000 Hz uses one clip frame per output frame.
AudioClipPtr Constant(float value, int frames, int channels = 1, int rate = 1000) {
    std::vector<float> data(static_cast<size_t>(frames) * channels, value);
    return AudioClip::FromFloat("dc", data, channels, rate);
}

TEST(AudioMixerTest, SumsVoicesScaledByVolumeAndMasterVolume) {
    AudioMixer mixer;
    mixer.Play(Constant(0.5f, 100), {0.5f, 1.0f, false, false});
    mixer.Play(Constant(0.25f, 100), {1.0f, 1.0f, false, false});
    std::vector<float> out(20);
    mixer.Mix(out.data(), 10, 2, 1000);
    // 0.5 * 0.5 from the first voice plus 0.25 * 1.0 from the second gives 0.5 in both channels.
    for (float s : out) EXPECT_FLOAT_EQ(s, 0.5f);
    mixer.SetMasterVolume(0.5f);
    mixer.Mix(out.data(), 10, 2, 1000);
    for (float s : out) EXPECT_FLOAT_EQ(s, 0.25f);
    mixer.SetMasterVolume(0.0f);
    mixer.Mix(out.data(), 10, 2, 1000);
    for (float s : out) EXPECT_FLOAT_EQ(s, 0.0f);
}

TEST(AudioMixerTest, StereoClipKeepsItsChannelsAndMonoGoesToBoth) {
    AudioMixer mixer;
    mixer.Play(AudioClip::FromFloat("lr", {1.0f, -1.0f, 1.0f, -1.0f, 1.0f, -1.0f}, 2, 1000), {});
    std::vector<float> out(4);
    mixer.Mix(out.data(), 2, 2, 1000);
    EXPECT_EQ(out, (std::vector<float>{1.0f, -1.0f, 1.0f, -1.0f}));
}

TEST(AudioMixerTest, ANonLoopingVoiceEndsAndALoopingOneWraps) {
    AudioMixer mixer;
    const auto once = mixer.Play(Constant(1.0f, 10), {});
    VoiceParams loop;
    loop.loop = true;
    const auto looping = mixer.Play(Constant(1.0f, 10), loop);
    std::vector<float> out(50);
    mixer.Mix(out.data(), 25, 2, 1000);
    EXPECT_FALSE(mixer.IsPlaying(once));
    EXPECT_TRUE(mixer.IsPlaying(looping));
    // 25 frames through a 10-frame loop is two full passes and 5 frames more.
    EXPECT_NEAR(mixer.Position(looping), 5.0, 1e-9);
    // Past the short voice's end only the looping one sounds.
    EXPECT_FLOAT_EQ(out[2 * 20], 1.0f);
    // Frame 5 lies inside both clips, so 1 + 1 gives 2: the sum is not limited to 1.
    EXPECT_FLOAT_EQ(out[2 * 5], 2.0f);
}

TEST(AudioMixerTest, ResamplesByClipRateAndPitch) {
    AudioMixer mixer;
    VoiceParams p;
    p.pitch = 2.0f;
    const auto v = mixer.Play(Constant(0.1f, 1000, 1, 22050), p);
    std::vector<float> out(441 * 2);
    mixer.Mix(out.data(), 441, 2, 44100);
    // Each output frame moves 22050 / 44100 * 2 = 1 clip frame, so 441 output frames move 441.
    EXPECT_NEAR(mixer.Position(v), 441.0, 1e-6);  // half speed rate, double pitch
    mixer.Advance(0.01);
    // Advance takes seconds and needs no buffer: 0.01 * 22050 * 2 = 441 more clip frames.
    EXPECT_NEAR(mixer.Position(v), 441.0 + 441.0, 1e-6);
}

TEST(AudioMixerTest, PausedVoicesHoldAndStoppedOnesGo) {
    AudioMixer mixer;
    VoiceParams p;
    p.paused = true;
    const auto v = mixer.Play(Constant(1.0f, 100), p);
    std::vector<float> out(20);
    mixer.Mix(out.data(), 10, 2, 1000);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_TRUE(mixer.IsPaused(v));
    mixer.Stop(v);
    EXPECT_FALSE(mixer.IsPlaying(v));
    EXPECT_EQ(mixer.VoiceCount(), 0u);
    // A null clip starts no voice, and 0 is the id that says so.
    EXPECT_EQ(mixer.Play(nullptr, {}), 0u);
}

}  // namespace
