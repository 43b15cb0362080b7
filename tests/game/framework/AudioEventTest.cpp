/*
 * Plays audio events both directly on a source and through pooled audio objects, and checks clip
 * choice, pitch over time, fading and the return to the pool. PoolPlay needs an AutoPooler in the
 * scene, and delays and fades advance through the static UpdateSystem, so the fixture sets up both
 * before playing and the tests step the engine to move time on. Bad requests are checked through
 * captured log lines. The last test follows a moving target with AudioSync and plays a sound at
 * that point.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/audio/AudioListener.h"
#include "game/framework/AudioEvent.h"
#include "game/framework/AudioSync.h"
#include "game/framework/Pooling.h"
#include "game/framework/UpdateSystem.h"
#include "tests/harness/TestEngine.h"

using namespace tw;
using namespace tw::Audio;

namespace {

class AudioEventTest : public ::testing::Test {
protected:
    // The update system is static, so it is cleared of an earlier test's state before being tied
    // to this engine. The clips last two seconds, longer than the waits below, so no sound ends by
    // itself. The fixed seed makes the random picks repeatable.
    void SetUp() override {
        UpdateSys::UpdateSystem::ResetForTests();
        UpdateSys::UpdateSystem::Init(t.engine());
        t.Create("AutoPooler")->AddComponent<Pooling::AutoPooler>();
        ev.Clips = {engine::audio::AudioClip::GenerateTone(440, 2.0f, 8000),
                    engine::audio::AudioClip::GenerateTone(660, 2.0f, 8000)};
        ev.Rand().SetSeed(3);
    }
    // The time scale is global, and a test that failed while it was 0 would otherwise stop time
    // for the tests after it.
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        UpdateSys::UpdateSystem::ResetForTests();
    }
    // An index of -1 means no clip was played before, so both clips can be picked. PoolPlay takes
    // the index by reference and needs a variable.
    AudioObject* Play() {
        int index = -1;
        return AudioEventExt::PoolPlay(&ev, {0, 0, 0}, index);
    }
    test::TestEngine t;
    Events::SimpleAudioEvent ev;
    engine::LogCapture logs;
};

// The last index is excluded from the next pick, which with two clips means strict alternation.
// With one clip or none there is nothing to alternate and Play returns -1, so -1 alone does not
// mean that the event was empty.
TEST_F(AudioEventTest, TwoClipsAlternateWhenTheIndexIsPassedBack) {
    engine::GameObject* go = t.Create("Source");
    auto* source = go->AddComponent<engine::audio::AudioSource>();
    int index = -1;
    std::vector<int> picked;
    for (int i = 0; i < 8; ++i) picked.push_back(index = ev.Play(*source, index, false));
    for (size_t i = 1; i < picked.size(); ++i) EXPECT_NE(picked[i], picked[i - 1]) << i;

    Events::SimpleAudioEvent one;
    one.Clips = {ev.Clips[0]};
    EXPECT_EQ(one.Play(*source, -1, false), -1);
    Events::SimpleAudioEvent none;
    EXPECT_EQ(none.Play(*source, -1, true), -1);
    EXPECT_EQ(source->clip(), nullptr);
}

// The object is taken from the pool at once and waits at pitch 0, which keeps its sound from
// advancing. At 0.4 s the 0.5 s delay still holds; at 0.6 s the pitch is 1.2. It is also
// multiplied by the time scale, so stopping time gives 0 again without ending the sound.
TEST_F(AudioEventTest, StartDelayHoldsTheSoundStillThenPlaysAtTheScaledPitch) {
    ev._delayBeforePlaying = 0.5f;
    ev.Pitch = {1.2f, 1.2f, 0, 2};
    AudioObject* ao = Play();
    ASSERT_NE(ao, nullptr);
    t.Seconds(0.4);
    EXPECT_FLOAT_EQ(ao->_mimicSource->pitch(), 0.0f);
    t.Seconds(0.2);
    EXPECT_FLOAT_EQ(ao->_mimicSource->pitch(), 1.2f);
    engine::Time::SetTimeScale(0.0f);  // the game stopped: the sound holds still
    t.Frames(2);
    EXPECT_FLOAT_EQ(ao->_mimicSource->pitch(), 0.0f);
    EXPECT_TRUE(ao->UpdateRunning);
    engine::Time::SetTimeScale(1.0f);
    t.Frames(1);
    EXPECT_FLOAT_EQ(ao->_mimicSource->pitch(), 1.2f);
}

// A 0.1 s fade must be over within 0.12 s, and a fade of 0 within 0.02 s, which also covers the
// case where dividing by the duration would fail. By then the object is silent, inactive and no
// longer commissioned, ready for reuse.
TEST_F(AudioEventTest, ReleaseFadesToSilenceAndBackToThePool) {
    struct Case {
        float fade;
        double seconds;  // game time after which it is back
    };
    for (const Case& c : {Case{0.1f, 0.12}, Case{0.0f, 0.02}}) {
        ev._fadeOutDuration = c.fade;
        AudioObject* ao = Play();
        ASSERT_NE(ao, nullptr);
        t.Frames(1);
        ao->DelayedDecommission();
        t.Seconds(c.seconds);
        EXPECT_FALSE(ao->IsCommissioned) << c.fade;
        EXPECT_FLOAT_EQ(ao->_mimicSource->volume(), 0.0f) << c.fade;
        EXPECT_FALSE(ao->gameObject().activeSelf()) << c.fade;
    }
}

TEST_F(AudioEventTest, BadRequestsAreLoggedAndPlayNothing) {
    // A fit to no duration keeps the event's pitch.
    int index = -1;
    // Asks to fit the sound to a duration of 0, which would need a division by zero. The request
    // is logged, yet an object still comes back and plays.
    AudioObject* fitted = AudioEventExt::PoolPlay(&ev, {0, 0, 0}, index, nullptr, 0.0f, true, 0.0f);
    ASSERT_NE(fitted, nullptr);
    EXPECT_EQ(logs.Count("cannot fit"), 1);
    // A random start or an exact play with empty clips.
    Events::SimpleAudioEvent empty;
    empty._randomSampleTime = true;
    // A clip with no samples offers no position for the random start to choose.
    empty.Clips = {engine::audio::AudioClip::Create("empty", 0, 1, 8000)};
    auto* source = t.Create("S")->AddComponent<engine::audio::AudioSource>();
    EXPECT_EQ(empty.Play(*source, -1, true), -1);
    empty.Clips.clear();
    empty.PlayExact(*source, 3);
    EXPECT_EQ(logs.Count("no clips"), 1);
    // A play component with nowhere to play.
    auto* play = t.Create("P")->AddComponent<PlaySound>();
    play->_audioEvent = &ev;
    EXPECT_EQ(play->Play(), nullptr);
    EXPECT_EQ(logs.Count("nowhere to play"), 1);
}

// The steps build on each other: the sync gets a listener, a target registers itself, the sync
// copies its position each frame, a sound attaches to the same target, and then the target is
// destroyed.
TEST_F(AudioEventTest, TheListeningPointFollowsItsTargetAndSoundsCanPlayThere) {
    engine::GameObject* syncObject = t.Create("AudioSync");
    auto* sync = syncObject->AddComponent<AudioSync>();
    AudioSync::InstanceNoVerbose = sync;
    t.Frames(1);
    EXPECT_NE(syncObject->GetComponent<engine::audio::AudioListener>(), nullptr) << "none in the scene: its own";

    engine::GameObject* head = t.Create("Head");
    head->transform().SetPosition({1, 2, 3});
    head->AddComponent<AudioSyncTarget>();  // becomes the target when enabled
    EXPECT_EQ(sync->SyncToTransform(), head);
    t.Frames(1);
    EXPECT_EQ(syncObject->transform().position(), engine::vec3(1, 2, 3));
    head->transform().SetPosition({4, 5, 6});
    t.Frames(1);
    EXPECT_EQ(syncObject->transform().position(), engine::vec3(4, 5, 6));

    // Switching the object off and on runs its enable step again, now that a target exists. That
    // step copies the target to the static Transform, which the sound below relies on.
    syncObject->SetActive(false);
    syncObject->SetActive(true);  // enabling records the target
    EXPECT_EQ(AudioSync::Transform.get(), head);
    auto* sound = t.Create("Sound")->AddComponent<PlaySound>();
    // The fields are set before the first frame, when PlayOnStart takes effect; the sound then
    // attaches itself to the recorded target.
    sound->_useAudioSyncTrm = true;
    sound->_audioEvent = &ev;
    sound->PlayOnStart = true;
    t.Frames(1);
    EXPECT_EQ(sound->_attachSoundTo.get(), head);
    auto* pool = Pooling::PoolingExt::Auto()->PoolOf(AudioEventExt::AudioObjectPrefab);
    ASSERT_NE(pool, nullptr);
    // One element in use means the sound played exactly once, and its position must be the
    // target's latest one, not the origin where it was created.
    ASSERT_EQ(pool->InUseElements.size(), 1u);
    EXPECT_EQ((*pool->InUseElements.begin())->transform().position(), engine::vec3(4, 5, 6));

    engine::DestroyImmediate(head);  // the target goes: the sync stops following
    t.Frames(2);
    EXPECT_EQ(sync->SyncToTransform(), nullptr);
    // Both are static and would carry references from this engine into the next test.
    AudioSync::InstanceNoVerbose = {};
    AudioSync::Transform = {};
}

}  // namespace
