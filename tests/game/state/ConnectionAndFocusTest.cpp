/*
 * Drives the connection watcher and the reload on focus through a test engine, with reachability,
 * stored preferences and the clock under the test's control. The connection tests switch an
 * override and count the pause events, log lines and time scale that follow. The focus tests run
 * one second per frame, so a number of frames is a time away in seconds, and count loads of the
 * entry scene. Override and preference store are global and have to be put back after a test.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "game/state/InternetConnectionManager.h"
#include "game/state/SceneReloadOnFocus.h"
#include "tests/harness/TestEngine.h"

using namespace tw;
using engine::platform::Network;
using engine::platform::NetworkReachability;

namespace {

class ConnectionTest : public ::testing::Test {
protected:
    // The override is static and would otherwise carry over into whichever test runs next.
    void TearDown() override { Network::SetReachabilityOverride(std::nullopt); }
    tw::test::TestEngine t;
};

TEST_F(ConnectionTest, OfflineStopsGameTimeAndOnlineResumesIt) {
    // Set before the component exists, so its first frame finds a connection and raises no event.
    // That is why the list below holds exactly one pause and one resume.
    Network::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    std::vector<bool> events;
    auto sub = InternetConnectionManager::OnGamePaused.Subscribe([&](bool p) { events.push_back(p); });
    t.Create("net")->AddComponent<InternetConnectionManager>();
    t.Frames(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    // Capturing starts after the first online frame, so the single "is connected" line counted at
    // the end is the one from the resume.
    engine::LogCapture logs;
    Network::SetReachabilityOverride(NetworkReachability::NotReachable);
    t.Frames(2);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(logs.Contains("Device is not connected to the internet"));
    Network::SetReachabilityOverride(NetworkReachability::ReachableViaCarrierDataNetwork);
    t.Frames(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(events, (std::vector<bool>{true, false}));
    EXPECT_EQ(logs.Count("Device is connected to the internet"), 1);
}

TEST_F(ConnectionTest, SecondInstanceRemovesItselfAndRepeatedStatesDoNothing) {
    Network::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    auto* first = t.Create("a")->AddComponent<InternetConnectionManager>();
    // The Ref shows that the second object is gone as soon as AddComponent returns, without a
    // frame being run.
    engine::Ref<engine::GameObject> second(t.Create("b"));
    second->AddComponent<InternetConnectionManager>();
    EXPECT_FALSE(second);
    EXPECT_EQ(InternetConnectionManager::Instance(), first);
    int events = 0;
    auto sub = InternetConnectionManager::OnGamePaused.Subscribe([&](bool) { ++events; });
    // Already running, so false changes nothing; the first true raises the one event and the
    // second true repeats a state.
    first->SetGamePaused(false);
    first->SetGamePaused(true);
    first->SetGamePaused(true);
    EXPECT_EQ(events, 1);
    first->SetGamePaused(false);
}

TEST(SceneReloadOnFocusTest, ReloadsEntrySceneOnlyAfterAnHourAway) {
    engine::Prefs::Use(std::make_shared<engine::MemoryPrefsStore>());
    tw::test::TestEngine t(1.0);  // one real second per frame
    int entryLoads = 0;
    t->scenes().Register("EntryPoint", 0, [&](engine::Scene&) { ++entryLoads; });
    auto* r = SceneReloadOnFocus::Instance();
    t.Frames(10);
    t->SendApplicationFocus(false);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("LastPauseTime"), r->pauseTimestamp());
    t.Frames(3599);
    t->SendApplicationFocus(true);
    t.Frames(2);
    EXPECT_EQ(entryLoads, 0);
    t->SendApplicationFocus(false);
    // The limit is inclusive: 3599 s away did nothing above, 3600 s reloads.
    t.Frames(3600);
    t->SendApplicationFocus(true);
    t.Frames(2);
    EXPECT_EQ(entryLoads, 1);
    engine::Prefs::Use(nullptr);
}

TEST(SceneReloadOnFocusTest, StoredPauseTimeFromAnEarlierProcessIsComparedAsIs) {
    engine::Prefs::Use(std::make_shared<engine::MemoryPrefsStore>());
    engine::Prefs::SetFloat("LastPauseTime", 5000.0f);
    tw::test::TestEngine t(1.0);
    int entryLoads = 0;
    t->scenes().Register("EntryPoint", 0, [&](engine::Scene&) { ++entryLoads; });
    EXPECT_FLOAT_EQ(SceneReloadOnFocus::Instance()->pauseTimestamp(), 5000.0f);
    // Focus comes back in the new process before it ever lost it: its own clock against the old value.
    t.Frames(8590);
    t->SendApplicationFocus(true);
    t.Frames(2);
    EXPECT_EQ(entryLoads, 0) << "8590 s is less than an hour past 5000 s";
    // The clock now stands at 8590 + 2 + 10 = 8602 s, which is 3602 s past the stored 5000 and
    // over the hour.
    t.Frames(10);
    t->SendApplicationFocus(true);
    t.Frames(2);
    EXPECT_EQ(entryLoads, 1);
    engine::Prefs::Use(nullptr);
}

}  // namespace
