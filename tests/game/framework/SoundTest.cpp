/*
 * Tests the two users of audio sources. SFXManager listens to the Hub signals and plays their
 * clips on one source, so a later signal replaces the earlier clip and the loop flag with it.
 * MusicPlayer picks a track by scene name and changes tracks by fading out and then in, which is
 * why its tests load scenes and check volumes after set times. Most tests use their own short
 * tracks; the shipped clips and music settings have checks of their own.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/framework/AudioEvent.h"
#include "game/framework/Hub.h"
#include "game/framework/MusicPlayer.h"
#include "game/framework/ResourceAsset.h"
#include "game/framework/SFXManager.h"
#include "tests/harness/TestEngine.h"

using namespace tw;
using engine::audio::AudioClip;

namespace {

class SFXManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        sfx = t.Create("SFXManager")->AddComponent<SFXManager>();
        // The source is taken from the manager, so the tests watch the very one it plays on.
        source = sfx->audioSource.get();
        ASSERT_NE(source, nullptr);
    }
    // The times in the fade test are counted in steps of this length.
    tw::test::TestEngine t{0.02};
    SFXManager* sfx = nullptr;
    engine::audio::AudioSource* source = nullptr;
};

TEST_F(SFXManagerTest, ShippedClipsAllLoadAndFiveLoop) {
    for (int i = 0; i < SFXClips::Count; ++i) {
        const auto& clip = sfx->clips()[static_cast<SFXClips::Id>(i)];
        ASSERT_NE(clip, nullptr) << i;
        // A missing file may still give a usable clip, so a non-null pointer proves little. The
        // fallback flag and a peak above 0.01 show that real, audible sound was loaded.
        EXPECT_FALSE(clip->isFallback()) << clip->name();
        EXPECT_GT(clip->Peak(), 0.01f) << clip->name();
    }
    struct Case {
        Hub::Signal* signal;
        SFXClips::Id clip;
        bool loop;
    };
    // Five looping signals come first and three one-shots after them. The order matters: the
    // source is shared, so the click that follows the crowd loop also checks that the loop flag is
    // cleared again.
    const Case cases[] = {{&Hub::PlaySFXBlowerloop, SFXClips::Blower2Loop, true},
                          {&Hub::PlaySFXConveyorloop, SFXClips::ConveyorLoop1, true},
                          {&Hub::PlaySFXSprayloop, SFXClips::SprayLoop1, true},
                          {&Hub::PlaySFXTimerloop, SFXClips::TimerLoop1, true},
                          {&Hub::PlaySFXCrowdloop, SFXClips::CrowdLoop1, true},
                          {&Hub::PlaySFXUiclick, SFXClips::UIClick1, false},
                          {&Hub::PlaySFXAccesory, SFXClips::Accessory, false},
                          {&Hub::PlaySFXGirlEmotion, SFXClips::GirlEmotion, false}};
    for (const Case& c : cases) {
        c.signal->Fire();
        EXPECT_EQ(source->clip(), sfx->clips()[c.clip]);
        EXPECT_EQ(source->loop(), c.loop) << source->clip()->name();
        EXPECT_TRUE(source->isPlaying());
    }
}

TEST_F(SFXManagerTest, LaterSignalInAFrameIsHeardAndStopSoundClearsTheLoop) {
    // Both signals are fired before a frame runs, so the source must end up with the second one.
    Hub::PlaySFXCamera.Fire();
    Hub::PlaySFXSprayloop.Fire();
    t.Frames(1);
    EXPECT_EQ(source->clip(), sfx->clips()[SFXClips::SprayLoop1]);
    EXPECT_TRUE(source->loop());

    Hub::StopSound.Fire();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(source->loop());
    Hub::PlaySFXUiclick.Fire();
    EXPECT_FALSE(source->loop()) << "a one-shot after a stopped loop plays once";
}

TEST_F(SFXManagerTest, ClickDuringASmoothStopFadesAndStopsWithItThenPlaysAtWorkingVolume) {
    Hub::PlaySFXCrowdloop.Fire();
    Hub::StopSoundSmooth.Fire(true);
    // 25 steps of 0.02 s into the fade. The click fired here must not bring the volume back up, or
    // the fade would be lost.
    t.Seconds(0.5);
    Hub::PlaySFXUiclick.Fire();
    EXPECT_LT(source->volume(), 0.9f);
    EXPECT_GT(source->volume(), 0.5f);
    // The fade runs 46 steps of 0.02 s, down to about 0.26.
    t.Seconds(0.36);
    // 0.5 s + 0.36 s = 0.86 s, which is 43 steps: close to the end of the fade but still inside
    // it.
    EXPECT_LT(source->volume(), 0.35f);
    EXPECT_GT(source->volume(), 0.2f);
    // Brings the total to 1.0 s, or 50 steps, past the 46 of the fade. The source has stopped and
    // its volume is set back, so the next click is not left quiet.
    t.Seconds(0.14);
    EXPECT_FALSE(source->isPlaying()) << "the click stopped with the fade";
    EXPECT_FALSE(source->loop());
    EXPECT_FLOAT_EQ(source->volume(), SFXManager::WorkingVolume);
    Hub::PlaySFXUiclick.Fire();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume(), SFXManager::WorkingVolume);
}

TEST_F(SFXManagerTest, SubscriptionsEndWithTheManager) {
    // Compared with the count before, since the manager need not be the signal's only subscriber.
    // It holds one subscription here, so exactly one must go.
    const size_t before = Hub::PlaySFXUiclick.SubscriberCount();
    engine::DestroyImmediate(&sfx->gameObject());
    EXPECT_EQ(Hub::PlaySFXUiclick.SubscriberCount(), before - 1);
    EXPECT_EQ(Hub::StopSoundSmooth.SubscriberCount(), 0u);
    Hub::PlaySFXUiclick.Fire();  // nothing left to call
}

// Music: two short tracks and a scene list with one scene named twice.
class MusicPlayerTest : public ::testing::Test {
protected:
    // Builds a looping track with a single tone, so the tests need no music files.
    static std::shared_ptr<Audio::Events::SimpleAudioEvent> Track(const char* name, float volume) {
        auto e = std::make_shared<Audio::Events::SimpleAudioEvent>();
        e->_isLooping = true;
        e->Clips.push_back(AudioClip::GenerateTone(220.0f, 2.0f, 8000));
        // Wraps the generated samples in a second clip that carries the track's name.
        e->Clips.back() = AudioClip::FromFloat(name, e->Clips.back()->data(), 1, 8000);
        // The first two values are equal, which leaves a volume range of zero width and lets the
        // tests expect one exact value.
        e->Volume = {volume, volume, 0.0f, 1.0f};
        return e;
    }
    void SetUp() override {
        a = Track("A", 0.8f);
        b = Track("B", 0.5f);
        // "Two" lists b before a to show that the first match wins, "Same" shares its track with
        // "One", and "Quiet" has an entry without a track.
        settings.MusicSceneList = {{"One", a}, {"Two", b}, {"Two", a}, {"Same", a}, {"Quiet", nullptr}};
        // Called by hand after the list is filled, because these settings are built in code and
        // not loaded.
        settings.OnEnable();
        // Must come before a player is made, so that it reads these settings and not the shipped
        // ones.
        ResourceAsset<Audio::Music::MusicSettings>(Audio::Music::MusicSettings::ResourcePath).Use(settings);
        for (const char* name : {"One", "Two", "Same", "Quiet"})
            t->scenes().Register(name, index++, [](engine::Scene&) {});
    }
    Audio::Music::MusicPlayer* MakePlayer() {
        return t.Create("MusicPlayer")->AddComponent<Audio::Music::MusicPlayer>();
    }
    void Load(const char* name) { t->scenes().LoadSceneImmediate(name); }

    tw::test::TestEngine t{0.02};
    std::shared_ptr<Audio::Events::SimpleAudioEvent> a, b;
    Audio::Music::MusicSettings settings;
    int index = 1;
};

TEST_F(MusicPlayerTest, FirstTrackStartsAtOnceAndFadesIn) {
    auto* player = MakePlayer();
    Load("One");
    t.Frames(2);
    EXPECT_EQ(player->CurrentlyPlaying, a.get());
    EXPECT_TRUE(player->source()->isPlaying());
    // Low but already playing: the first track has nothing to fade out, so its own fade-in starts
    // at once.
    EXPECT_LT(player->source()->volume(), 0.2f);
    t.Seconds(1.1);
    EXPECT_FALSE(player->switching());
    EXPECT_FLOAT_EQ(player->source()->volume(), 0.8f);
}

TEST_F(MusicPlayerTest, SceneSwitchesFadeOutThenInAndTheSameTrackGoesOnUntouched) {
    auto* player = MakePlayer();
    Load("One");
    // Long enough for the first fade-in to end, so the volume checks below start from a steady
    // 0.8.
    t.Seconds(1.5);
    const float posBefore = player->source()->time();
    Load("Same");  // the same track
    t.Seconds(0.5);
    EXPECT_EQ(player->CurrentlyPlaying, a.get());
    EXPECT_FLOAT_EQ(player->source()->volume(), 0.8f);
    EXPECT_GT(player->source()->time(), posBefore) << "not restarted";

    Load("Two");  // named twice: the first entry (b) plays
    t.Seconds(0.5);
    // The current track changes only once the old one has faded out, so 0.5 s after the load it is
    // still a.
    EXPECT_EQ(player->CurrentlyPlaying, a.get()) << "still fading the old track out";
    EXPECT_LT(player->source()->volume(), 0.8f);
    // 0.5 s + 2.2 s = 2.7 s after the load, enough for a to fade out and b to fade in to its own
    // 0.5.
    t.Seconds(2.2);
    EXPECT_EQ(player->CurrentlyPlaying, b.get());
    EXPECT_FLOAT_EQ(player->source()->volume(), 0.5f);

    Load("Quiet");
    // Shorter than the wait for a change of tracks, because with no next track there is only a
    // fade-out.
    t.Seconds(1.2);
    EXPECT_FALSE(player->fadingOut());
    EXPECT_EQ(player->CurrentlyPlaying, nullptr);
    EXPECT_FLOAT_EQ(player->source()->volume(), 0.0f);
}

TEST_F(MusicPlayerTest, ZeroFadeTimeSwitchesAtOnce) {
    // Set after SetUp has handed the settings over with Use; the test relies on the change still
    // reaching the player.
    settings.TrackFadeoutTime = 0.0f;
    auto* player = MakePlayer();
    Load("One");
    t.Frames(2);
    EXPECT_EQ(player->CurrentlyPlaying, a.get());
    EXPECT_FLOAT_EQ(player->source()->volume(), 0.8f);
    Load("Two");
    t.Seconds(0.3);
    EXPECT_EQ(player->CurrentlyPlaying, b.get());
    EXPECT_FLOAT_EQ(player->source()->volume(), 0.5f);
}

TEST_F(MusicPlayerTest, SecondPlayerRemovesItselfAndTheFirstPlaysOn) {
    auto* first = MakePlayer();
    Load("One");
    t.Seconds(1.2);
    // Held through a Ref, because the second player is expected to destroy itself and a plain
    // pointer could not show that.
    const engine::Ref<Audio::Music::MusicPlayer> second(MakePlayer());
    Load("Two");
    t.Seconds(2.5);
    EXPECT_FALSE(second) << "the later player went";
    EXPECT_EQ(engine::FindObjectsOfType<Audio::Music::MusicPlayer>().size(), 1u);
    EXPECT_EQ(first->CurrentlyPlaying, b.get());
    EXPECT_FLOAT_EQ(first->source()->volume(), 0.5f);
}

TEST(MusicSettingsAsset, ShippedSettingsGiveEachSceneItsTrack) {
    tw::test::TestEngine t;
    engine::LogCapture logs;
    const auto* s = ResourceAsset<Audio::Music::MusicSettings>(Audio::Music::MusicSettings::ResourcePath).Value();
    ASSERT_NE(s, nullptr);
    Audio::AudioEvent* entry = s->GetAudioForCurrentScene("EntryPoint");
    Audio::AudioEvent* main = s->GetAudioForCurrentScene("Main");
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(main, nullptr);
    EXPECT_NE(entry, main);
    EXPECT_GT(entry->TotalLength(), 4.0f);
    EXPECT_EQ(s->GetAudioForCurrentScene("Nowhere"), nullptr);
    // Read after both lookups and the length check, so a clip replaced by silence on the way would
    // show up here.
    EXPECT_FALSE(logs.Contains("using silence"));
}

}  // namespace
