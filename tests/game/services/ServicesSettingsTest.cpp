/*
 * Checks that the service keys start out empty and that, once filled in, they reach neither the
 * log nor the events file. The test points the services at a temporary folder, installs
 * recognisable keys, starts both managers, waits for the remote config and sends two events. It
 * then reads the events file back and searches it and the captured log.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/services/DataDir.h"
#include "game/services/AppsflyerCustomEvents.h"
#include "game/services/FirebaseManager.h"
#include "game/services/GAManager.h"
#include "tests/game/services/ServicesGameFixture.h"

using namespace tw;

namespace {

class ServicesSettingsTest : public test::ServicesGameTest {};

TEST_F(ServicesSettingsTest, KeysAreEmptyByDefaultAndNeverLoggedOrSent) {
    EXPECT_EQ(services().settings().analyticsGameKey, "");
    EXPECT_EQ(services().settings().analyticsSecretKey, "");
    EXPECT_EQ(services().settings().attributionDevKey, "");
    EXPECT_EQ(services().settings().applicationIdentifier, "");

    engine::test::ServicesTempDir dir;
    engine::platform::SetServicesDataDir(dir.path());
    engine::platform::ServicesSettings s;
    s.analyticsGameKey = "GAMEKEY-0123456789";
    s.analyticsSecretKey = "SECRET-0123456789";
    s.attributionDevKey = "DEVKEY-0123456789";
    s.remoteConfigFile = dir.Write("remote.json", R"({"remote_config":{"is_review_phase_android":"false"}})");
    services().SetSettings(s);
    // Capture starts before the managers are created, so what they log while starting up is
    // searched too.
    engine::LogCapture logs;
    t.Create("GAManager")->AddComponent<GAManager>();
    t.Create("FirebaseManager")->AddComponent<FirebaseManager>();
    ASSERT_TRUE(Pump([] { return FirebaseManager::IsRemoteConfigReady(); }));
    GAManager::SendLevelStartedEvent(1);
    AppsflyerCustomEvents::UpdateLevel(3);
    engine::platform::SetServicesDataDir("");

    const std::string eventsFile = dir.Read("events.jsonl");
    // An empty file would let the searches below pass without proving anything.
    EXPECT_FALSE(eventsFile.empty());
    // The three keys end in the same digits, so one search finds any of them, even with the prefix
    // cut off.
    for (const char* secret : {"0123456789"}) {
        EXPECT_FALSE(logs.Contains(secret));
        EXPECT_EQ(eventsFile.find(secret), std::string::npos);
    }
}

}  // namespace
