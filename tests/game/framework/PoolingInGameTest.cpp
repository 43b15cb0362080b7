// Pooled sounds in the main scene as the game builds it: eight audio objects wait in the auto
// pool from the start, and the effects manager's sound plays on one of them.
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "game/framework/AudioEvent.h"
#include "game/framework/Pooling.h"
#include "game/framework/SFXManager.h"
#include "tests/game/ui/HubFixture.h"

using namespace tw;

namespace {

class PoolingInGameTest : public test::HubFixture {};

TEST_F(PoolingInGameTest, EightAudioObjectsWaitAndASoundTakesOne) {
    Pooling::AutoPooler* pooler = Pooling::PoolingExt::Auto();
    ASSERT_NE(pooler, nullptr);
    Pooling::GenericPool* pool = pooler->PoolOf(Audio::AudioEventExt::AudioObjectPrefab);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->AvailableElementsCount(), 8u);

    engine::LogCapture logs;
    Audio::Events::SimpleAudioEvent click;
    click.Clips = {engine::audio::AudioClip::GenerateTone(880, 0.1f, 8000)};
    engine::FindObjectOfType<SFXManager>()->PlaySound(&click);
    EXPECT_EQ(pool->AvailableElementsCount(), 7u);
    ASSERT_EQ(pool->InUseElements.size(), 1u);
    auto* playing = dynamic_cast<Audio::AudioObject*>(*pool->InUseElements.begin());
    ASSERT_NE(playing, nullptr);
    EXPECT_EQ(playing->event(), &click);
    EXPECT_EQ(logs.Count("no auto pooler"), 0);
    t->Seconds(6.0);  // done playing: back in the pool
    EXPECT_EQ(pool->AvailableElementsCount(), 8u);
}

}  // namespace
