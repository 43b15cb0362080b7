// The activity watch: going to the background lets every cache drop what nothing uses; a
// resume drops nothing. The main scene carries one.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "game/services/GameActivityController.h"
#include "tests/game/ui/HubFixture.h"
#include "tests/harness/TestEngine.h"

using namespace tw;

namespace {

TEST(GameActivityTest, PauseReleasesWhatNothingUsesAndResumeNothing) {
    test::TestEngine t;
    std::map<int, std::shared_ptr<int>> cache = {{1, std::make_shared<int>(1)}, {2, std::make_shared<int>(2)}};
    // The extra pointer raises the use count of entry 2 to two, while entry 1 is held by the map
    // alone. That difference decides which of them the pause drops.
    std::shared_ptr<int> inUse = cache[2];
    const int id = engine::Resources::AddCache("test", [&] { return engine::ReleaseUnshared(cache); });
    auto* watch = t.Create("Activity")->AddComponent<GameActivityController>();
    t.Frames(1);

    // The resume is sent first, while both entries are still in the map, so a release on the wrong
    // event would show as a size below 2.
    t->SendApplicationPause(false);
    EXPECT_EQ(cache.size(), 2u) << "a resume does nothing";
    t->SendApplicationPause(true);
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.count(2), 1u) << "what is used stays";
    EXPECT_GE(watch->lastReleased(), 1u);
    // The registered lambda holds the local map by reference, so it has to go before the map does.
    engine::Resources::RemoveCache(id);
}

class GameActivityInGameTest : public test::HubFixture {};

TEST_F(GameActivityInGameTest, TheMainSceneWatchesForTheBackground) {
    EXPECT_NE(engine::FindObjectOfType<GameActivityController>(), nullptr);
}

}  // namespace
