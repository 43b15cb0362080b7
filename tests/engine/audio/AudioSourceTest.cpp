/*
 * Runs AudioSource components inside a test engine and checks what playback reports as frames
 * pass. A source starts voices in the mixer owned by the engine's AudioService, so the tests look
 * at both the source's own state and the mixer's voice count. The first fixture stays on the null
 * backend, where the engine's frames move playback and the timing is repeatable. The SDL tests at
 * the end choose a driver through the environment before they build their engine, then switch
 * backends.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "tests/harness/TestEngine.h"

using namespace engine;
using namespace engine::audio;

namespace {

// 50 fps frames; a 0.5 s clip at 1000 Hz (500 frames) so positions are easy to read.
class AudioSourceTest : public ::testing::Test {
protected:
    // Must be declared before source: members are initialised in order, and GameObject::Create
    // needs a running engine.
    tw::test::TestEngine eng{0.02};
    AudioClipPtr clip = AudioClip::GenerateTone(100.0f, 0.5f, 1000);
    AudioSource* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
};

TEST_F(AudioSourceTest, NullBackendPlaysAClipToItsEndAndStops) {
    // The timing below relies on this: playback has to be moved by frames and not by an audio
    // device running on its own clock.
    ASSERT_FALSE(eng->Service<AudioService>().backend().drivesMixer());
    source->SetClip(clip);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    eng.Frames(10);  // 0.2 s
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.2f, 1e-3f);
    eng.Frames(16);  // 0.52 s in all
    EXPECT_FALSE(source->isPlaying());
    // A clip that ran out reports time 0, the same as a stopped one, and not its length.
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, LoopWrapsAround) {
    source->SetClip(clip);
    source->SetLoop(true);
    source->Play();
    eng.Frames(35);  // 0.7 s
    EXPECT_TRUE(source->isPlaying());
    // 0.7 s into a 0.5 s loop is 0.2 s into the second pass.
    EXPECT_NEAR(source->time(), 0.2f, 1e-3f);
    // Clearing the loop reaches the voice already playing: from 0.2 s, another 0.4 s runs past the
    // end at 0.5 s and the voice finishes.
    source->SetLoop(false);
    eng.Frames(20);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, StopPauseAndResume) {
    source->SetClip(clip);
    source->Play();
    eng.Frames(5);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // A whole second passes, twice the clip's length, so a voice that still moved would have ended
    // by now.
    eng.Frames(50);
    EXPECT_NEAR(source->time(), 0.1f, 1e-3f);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    eng.Frames(5);
    EXPECT_NEAR(source->time(), 0.2f, 1e-3f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, PlayRestartsFromTheStartAndANewClipStopsTheOld) {
    source->SetClip(clip);
    source->Play();
    eng.Frames(10);
    // Play on a source that is already playing starts again from 0 instead of continuing from 0.2
    // s.
    source->Play();
    EXPECT_NEAR(source->time(), 0.0f, 1e-6f);
    source->SetClip(AudioClip::GenerateTone(200.0f, 1.0f, 1000));
    EXPECT_FALSE(source->isPlaying());
    // Changing the clip removes the old voice from the mixer at once, without waiting for a frame.
    EXPECT_EQ(eng->Service<AudioService>().mixer().VoiceCount(), 0u);
}

TEST_F(AudioSourceTest, PitchSetsTheRateAndZeroHoldsStill) {
    source->SetClip(clip);
    source->SetPitch(2.0f);
    source->Play();
    eng.Frames(5);
    // 5 frames are 0.1 s of game time, which at pitch 2 covers 0.2 s of the clip.
    EXPECT_NEAR(source->time(), 0.2f, 1e-3f);
    source->SetPitch(0.0f);
    eng.Frames(20);
    // At pitch 0 the voice never reaches its end, so it counts as playing although its time stands
    // still.
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.2f, 1e-3f);
}

TEST_F(AudioSourceTest, StartsWhereTimeWasSet) {
    source->SetClip(clip);
    // The time is set before there is a voice, so Play has to pick it up as the starting point:
    // 0.3 s plus 5 frames gives 0.4 s.
    source->SetTime(0.3f);
    source->Play();
    eng.Frames(5);
    EXPECT_NEAR(source->time(), 0.4f, 1e-3f);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabledAndDisableStops) {
    source->SetClip(clip);
    // The source was enabled before it had a clip. Going inactive and active again enables it a
    // second time, now with something to play.
    source->gameObject().SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    source->gameObject().SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    // The flag is read at each enabling, so clearing it here keeps the next one silent; the
    // disabling before it has already stopped the voice.
    source->playOnAwake = false;
    source->SetEnabled(false);
    source->SetEnabled(true);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, DestroyingTheSourceEndsItsVoices) {
    source->SetClip(clip);
    source->Play();
    source->PlayOneShot(clip);
    // The one-shot is a voice of its own beside the main one, and the source has to end both when
    // it goes.
    EXPECT_EQ(eng->Service<AudioService>().mixer().VoiceCount(), 2u);
    DestroyImmediate(&source->gameObject());
    EXPECT_EQ(eng->Service<AudioService>().mixer().VoiceCount(), 0u);
}

TEST_F(AudioSourceTest, MasterVolumeIsClampedAndIsTheListenerVolume) {
    auto& audio = eng->Service<AudioService>();
    EXPECT_FLOAT_EQ(audio.masterVolume(), 1.0f);
    audio.SetMasterVolume(0.0f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
    AudioListener::SetVolume(3.0f);
    EXPECT_FLOAT_EQ(audio.masterVolume(), 1.0f);
    // NaN fails every ordered comparison, so a plain min/max clamp could let it through. Here it
    // becomes silence.
    audio.SetMasterVolume(NAN);
    EXPECT_FLOAT_EQ(audio.masterVolume(), 0.0f);
}

TEST_F(AudioSourceTest, BadSettingsAreClamped) {
    source->SetVolume(4.0f);
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    source->SetVolume(NAN);
    EXPECT_FLOAT_EQ(source->volume(), 0.0f);
    // Pitch falls back to the normal rate on NaN, unlike volume, which falls back to 0.
    source->SetPitch(NAN);
    EXPECT_FLOAT_EQ(source->pitch(), 1.0f);
    source->Play();  // no clip: nothing happens
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace

namespace {

// Sets an environment variable for one test.
struct EnvScope {
    std::string name;
    std::string old;
    // Tells a variable that was unset from one that was set to an empty string, so the destructor
    // can restore either state.
    bool had;
    EnvScope(const char* n, const char* value) : name(n) {
        const char* o = std::getenv(n);
        had = o != nullptr;
        // Copied into a string because the setenv below may invalidate the pointer from getenv.
        if (had) old = o;
        setenv(n, value, 1);
    }
    ~EnvScope() {
        if (had)
            setenv(name.c_str(), old.c_str(), 1);
        else
            unsetenv(name.c_str());
    }
};

TEST(SdlAudioBackendTest, WithoutADeviceTheServiceStaysOnTheNullBackend) {
    // Declared before the engine, so the variable is set before SDL is asked for a device and
    // restored only after the engine has been destroyed.
    EnvScope driver("SDL_AUDIODRIVER", "no-such-driver");
    tw::test::TestEngine eng;
    auto& audio = eng->Service<AudioService>();
    EXPECT_FALSE(audio.UseSdlBackend());
    EXPECT_STREQ(audio.backend().name(), "null");
}

TEST(SdlAudioBackendTest, OpensTheDummyDeviceAndCanSwitchBackWhilePlaying) {
    EnvScope driver("SDL_AUDIODRIVER", "dummy");
    tw::test::TestEngine eng;
    auto& audio = eng->Service<AudioService>();
    // Not every SDL build includes the dummy driver, so its absence skips the test instead of
    // failing it.
    if (!audio.UseSdlBackend()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    EXPECT_STREQ(audio.backend().name(), "sdl");
    EXPECT_TRUE(audio.backend().drivesMixer());
    auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->SetClip(AudioClip::GenerateTone(440.0f, 0.5f));
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    audio.UseNullBackend();  // closes the device while a voice plays
    // The voice lives in the mixer and not in the device, so it survives the change of backend.
    EXPECT_TRUE(source->isPlaying());
}

}  // namespace
