/*
 * Checks that level milestones, the version event and paid ad impressions reach the attribution
 * service, each with the expected id and values. A milestone is remembered as an int flag in the
 * preferences, so the tests control the store as well as the level: keeping it plays a restart,
 * clearing it plays a new player. Sent events are read back from the platform's event record, or
 * from a recording service where the moment of sending matters.
 */
#include <gtest/gtest.h>

#include "engine/services/AdRevenueEvents.h"
#include "engine/services/AttributionService.h"
#include "game/services/AppsflyerCustomEvents.h"
#include "tests/game/services/ServicesGameFixture.h"

using namespace tw;

namespace {

// Asks for the current platform services on each call, so it follows whichever engine is running
// at that point.
std::vector<std::string> AttributionIds() {
    return engine::platform::PlatformServices::Current()->events().Ids("attribution");
}

// Uses no fixture because it needs two engines one after the other on the same store. The events
// belong to the run, while the flags live on in the store.
TEST(AppsflyerMilestonesTest, EachMilestoneGoesOutOnceAcrossRestarts) {
    auto store = std::make_shared<engine::MemoryPrefsStore>();  // the device's store, kept between runs
    engine::Prefs::Use(store);
    {
        test::TestEngine firstRun;
        AppsflyerCustomEvents::UpdateLevel(1);
        AppsflyerCustomEvents::UpdateLevel(2);
        EXPECT_TRUE(AttributionIds().empty());
        AppsflyerCustomEvents::UpdateLevel(3);
        AppsflyerCustomEvents::UpdateLevel(3);
        AppsflyerCustomEvents::UpdateLevel(4);
        AppsflyerCustomEvents::UpdateLevel(5);
        // Level 3 is reported twice but sent once, and level 4 is no milestone of its own.
        EXPECT_EQ(AttributionIds(), (std::vector<std::string>{"af_level_achieved3", "af_level_achieved5"}));
    }
    {
        test::TestEngine secondRun;
        AppsflyerCustomEvents::UpdateLevel(3);
        AppsflyerCustomEvents::UpdateLevel(6);
        AppsflyerCustomEvents::UpdateLevel(10);
        AppsflyerCustomEvents::UpdateLevel(11);
        // Levels 3 and 6 send nothing, since the milestones up to 5 were flagged in the first run.
        // Level 10 is new, and 11 passes nothing further.
        EXPECT_EQ(AttributionIds(), std::vector<std::string>{"af_level_achieved10"});
    }
    EXPECT_EQ(store->GetInt("3_LEVELS_COMPLETED"), 1);
    EXPECT_EQ(store->GetInt("10_LEVELS_COMPLETED"), 1);
    EXPECT_FALSE(store->HasKey("15_LEVELS_COMPLETED"));
    // Detaches the local store again, so later tests do not work on its flags.
    engine::Prefs::Use(nullptr);
}

class AppsflyerCustomEventsTest : public test::ServicesGameTest {};

TEST_F(AppsflyerCustomEventsTest, AJumpSendsEveryMilestonePassedInRisingOrder) {
    struct Case {
        int level;
        std::vector<std::string> sent;
    };
    // The rows step below, between, onto and far beyond the milestones. Level 12 sends 3, 5 and
    // 10; level 1000 sends the same list as level 30, because 30 is the last milestone.
    const Case cases[] = {
        {1, {}},
        {2, {}},
        {12, {"af_level_achieved3", "af_level_achieved5", "af_level_achieved10"}},
        {30,
         {"af_level_achieved3", "af_level_achieved5", "af_level_achieved10", "af_level_achieved15",
          "af_level_achieved20", "af_level_achieved25", "af_level_achieved30"}},
        {1000,
         {"af_level_achieved3", "af_level_achieved5", "af_level_achieved10", "af_level_achieved15",
          "af_level_achieved20", "af_level_achieved25", "af_level_achieved30"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Without this the flags of the previous row would hold events back: after level 12, level
        // 30 would only send from 15 on.
        store->DeleteAll();
        events().Clear();
        AppsflyerCustomEvents::UpdateLevel(c.level);
        EXPECT_EQ(AttributionIds(), c.sent);
    }
}

TEST_F(AppsflyerCustomEventsTest, OnlyAStoredOneCountsAsSentAndTheFlagIsStoredFirst) {
    // Notes the stored flag at the very moment an event is sent, which cannot be seen from the
    // event record afterwards.
    struct Recording : engine::platform::AttributionService {
        void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) override {
            sent.push_back(name);
            EXPECT_TRUE(values.empty());
            flagWhenSent.push_back(engine::Prefs::GetInt("3_LEVELS_COMPLETED"));
        }
        void LogAdRevenue(const engine::platform::AdRevenueReport&) override {}
        std::vector<std::string> sent;
        std::vector<int> flagWhenSent;
    };
    auto recording = std::make_shared<Recording>();
    services().SetAttribution(recording);
    // Both entries exist but neither is the int 1, one by value and one by type, so both
    // milestones still count as unsent.
    engine::Prefs::SetInt("3_LEVELS_COMPLETED", 2);
    engine::Prefs::SetString("5_LEVELS_COMPLETED", "1");  // not the int 1
    AppsflyerCustomEvents::UpdateLevel(5);
    EXPECT_EQ(recording->sent, (std::vector<std::string>{"af_level_achieved3", "af_level_achieved5"}));
    // The 2 has already become 1 when the event goes out. A run that ends between the two steps
    // can lose an event but not send it twice.
    EXPECT_EQ(recording->flagWhenSent.front(), 1);
}

TEST_F(AppsflyerCustomEventsTest, VersionEventCarriesTheGameVersion) {
    AppsflyerCustomEvents::SendVersion("1.4.2");
    const auto e = events().Events();
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].id, "af_sub1");
    // Compares the written JSON text, so the names, the nesting and the quoting all have to match.
    EXPECT_EQ(e[0].parameters.dump(), R"({"af_game_version":"1.4.2"})");
}

TEST_F(AppsflyerCustomEventsTest, EveryPaidImpressionIsReportedOnceAsAdRevenue) {
    AppsflyerCustomEvents::InitializeAdRevenue();
    // If the second call subscribed again, the single payment below would be reported twice.
    AppsflyerCustomEvents::InitializeAdRevenue();  // a second start-up of the entry scene
    engine::platform::AdInfo info;
    info.adFormat = "REWARDED";
    info.networkName = "network_a";
    info.placement = "claw_machine";
    info.revenue = 0.0125;
    info.countryCode = "DE";
    engine::platform::AdRevenueEvents::OnAdRevenuePaid.Invoke("unit_1", info);
    const auto e = events().Events();
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].kind, "ad_revenue");
    EXPECT_EQ(e[0].id, "network_a");
    // The currency and the mediation network are not part of the ad info above; the reporting code
    // adds them. As text is compared, the order of the keys counts too.
    EXPECT_EQ(e[0].parameters.dump(),
              R"({"mediation_network":"local_ads","revenue":0.0125,"currency":"USD","country":"DE",)"
              R"("ad_unit":"unit_1","ad_type":"REWARDED","placement":"claw_machine"})");
}

}  // namespace
