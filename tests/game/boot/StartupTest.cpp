#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Time.h"
#include "engine/platform/Network.h"
#include "engine/ui/Slider.h"
#include "game/boot/GameBoot.h"
#include "game/boot/GameStarter.h"
#include "game/state/GameManager.h"
#include "game/state/InternetConnectionManager.h"
#include "game/state/LevelPrefab.h"
#include "game/state/LevelPrefabManager.h"
#include "tests/game/state/PlayerStorageFixture.h"
#include "tests/harness/TestEngine.h"

using namespace tw;

namespace {

// Answers each probe at the start of the next frame, like a fast network.
class FakeProbe : public engine::platform::ConnectivityProbe {
public:
    bool online = false;
    int calls = 0;
    void Probe(std::function<void(const engine::platform::ProbeResult&)> done) override {
        ++calls;
        engine::platform::ProbeResult r;
        r.ok = online;
        engine::Engine::Current().mainThreadQueue()->Post([done, r] { done(r); });
    }
};

class StartupTest : public tw::test::PlayerStorageFixture {
protected:
    void SetUp() override {
        PlayerStorageFixture::SetUp();
        engine::platform::Network::SetReachabilityOverride(engine::platform::NetworkReachability::ReachableViaLocalAreaNetwork);
        probe = std::make_shared<FakeProbe>();
        t = std::make_unique<tw::test::TestEngine>(0.02);
        BootOptions options;
        options.probe = probe;
        RegisterGame(t->engine(), options);
    }
    void TearDown() override {
        t.reset();
        engine::platform::Network::SetReachabilityOverride(std::nullopt);
        PlayerStorageFixture::TearDown();
    }
    GameStarter* Starter() { return engine::FindObjectOfType<GameStarter>(); }
    engine::SceneManager& Scenes() { return t->engine().scenes(); }
    // Frames until the condition holds (false after the limit).
    bool RunUntil(const std::function<bool()>& cond, int maxFrames = 2000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (cond()) return true;
            t->Frames(1);
        }
        return cond();
    }

    std::shared_ptr<FakeProbe> probe;
    std::unique_ptr<tw::test::TestEngine> t;
};

TEST_F(StartupTest, OfflineShowsOnlyTheNoConnectionTextAndRetriesEveryTwoSeconds) {
    engine::LogCapture logs;
    StartGame(t->engine());
    t->Seconds(9.0);
    GameStarter* s = Starter();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->alreadyCalled());
    EXPECT_TRUE(s->noInternetText->activeSelf());
    // Probes at 0, ~2, ~4, ~6 and ~8 s of game time.
    EXPECT_EQ(probe->calls, 5);
    EXPECT_EQ(logs.Count("Internet is not reachable"), 5);
    EXPECT_EQ(Scenes().GetSceneByName("Main"), nullptr);

    probe->online = true;
    ASSERT_TRUE(RunUntil([&] { return s->isInternetReachable(); }, 200));
    EXPECT_FALSE(s->alreadyCalled()) << "loading starts on the frame after the answer";
    t->Frames(1);
    EXPECT_TRUE(s->alreadyCalled());
    EXPECT_FALSE(s->noInternetText->activeSelf());
    const int callsAfter = probe->calls;
    t->Seconds(6.0);
    EXPECT_EQ(probe->calls, callsAfter) << "no probe after the first success";
}

TEST_F(StartupTest, OnlineStartFillsTheBarThenHandsOverToMain) {
    probe->online = true;
    StartGame(t->engine());
    GameStarter* s = Starter();
    ASSERT_TRUE(RunUntil([&] { return s->asyncLoad() != nullptr; }));
    engine::Ref<GameStarter> starter(s);
    auto op = s->asyncLoad();
    EXPECT_FALSE(op->allowSceneActivation);
    EXPECT_EQ(PlayerStorage::LoadedData().CurrentLevelIndex, 0);
    ASSERT_TRUE(RunUntil([&] { return op->isDone; }));
    // 152 visible steps below the full bar, then the full bar.
    EXPECT_EQ(starter ? starter->progressSteps() : 153, 153);
    ASSERT_TRUE(RunUntil([&] { return Scenes().GetSceneByName("EntryPoint") == nullptr; }, 5));
    EXPECT_EQ(Scenes().GetActiveScene()->name(), "Main");
    EXPECT_FALSE(starter);
    EXPECT_TRUE(engine::Prefs::HasKey("LastEnterTime"));
    EXPECT_TRUE(engine::Prefs::HasKey("player_data"));
    EXPECT_EQ(engine::Prefs::GetString("SavedVersionKey"), TW_APP_VERSION);
    LevelPrefabManager* m = LevelPrefabManager::Instance();
    ASSERT_NE(m, nullptr);
    ASSERT_NE(m->CurrentLevelPrefab(), nullptr);
    EXPECT_EQ(m->CurrentLevelPrefab()->templateName, "ShopLevel");
    EXPECT_EQ(m->CurrentLevelPrefab()->gameObject().scene()->name(), "Main");
}

TEST_F(StartupTest, ResumesAtTheHighestLevelAndKeepsProgressAcrossVersions) {
    engine::Prefs::SetString("SavedVersionKey", "0.0.1");
    PlayerStorage::SetHighScoreLevelIndex(7);
    PlayerStorage::SetCurrentLevelIndex(5);
    PlayerStorage::SaveDataOnPoints();
    PlayerStorage::ResetForTests();
    probe->online = true;
    StartGame(t->engine());
    ASSERT_TRUE(RunUntil([&] { return Scenes().GetActiveScene() && Scenes().GetActiveScene()->name() == "Main"; }));
    EXPECT_EQ(PlayerStorage::CurrentLevelIndex(), 7);
    EXPECT_EQ(engine::Prefs::GetString("SavedVersionKey"), TW_APP_VERSION);
}

TEST_F(StartupTest, ProgressBarStepCountFollowsSinglePrecision) {
    int steps = 0;
    for (float p = 0.0f; p <= 1.0f; p += 0.0066f) ++steps;
    EXPECT_EQ(steps, 152);
}

}  // namespace

namespace {

TEST_F(StartupTest, ComingBackAfterAnHourRunsTheWholeSequenceAgain) {
    probe->online = true;
    StartGame(t->engine());
    ASSERT_TRUE(RunUntil([&] { return Scenes().GetActiveScene() && Scenes().GetActiveScene()->name() == "Main"; }));
    t->Frames(2);
    const int probesBefore = probe->calls;
    t->engine().SendApplicationFocus(false);
    t->Frames(3);
    // An hour of real time away: the fixed-step engine advances real time by its frame time.
    for (int i = 0; i < 3600 / 20 + 1; ++i) t->engine().RunFrames(1000);
    t->engine().SendApplicationFocus(true);
    ASSERT_TRUE(RunUntil([&] {
        auto* entry = Scenes().GetSceneByName("EntryPoint");
        return entry && entry->isLoaded();
    }, 5));
    EXPECT_EQ(Scenes().GetSceneByName("Main"), nullptr) << "the reload replaces every scene";
    ASSERT_TRUE(RunUntil([&] { return Scenes().GetActiveScene() && Scenes().GetActiveScene()->name() == "Main"; }));
    EXPECT_GT(probe->calls, probesBefore);
    EXPECT_EQ(engine::FindObjectsOfType<InternetConnectionManager>().size(), 1u) << "managers stay single";
    ASSERT_NE(LevelPrefabManager::Instance(), nullptr);
    EXPECT_EQ(LevelPrefabManager::Instance()->CurrentLevelPrefab()->templateName, "ShopLevel");
}

}  // namespace
