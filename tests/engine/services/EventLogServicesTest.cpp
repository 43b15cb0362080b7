/*
 * Sends events through an EventLog, directly or by way of the analytics and attribution services,
 * and checks where they end up: one JSON line per event in the data folder and a list in memory.
 * The fixture points the data folder at a temporary directory and gives the log a clock moved by
 * hand, so time stamps can be compared as exact text. Both services write to the same shared log,
 * so events from either appear in the order of the calls.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/services/DataDir.h"
#include "engine/services/EventLog.h"
#include "engine/services/LocalAnalyticsService.h"
#include "engine/services/LocalAttributionService.h"
#include "engine/services/WallClock.h"
#include "tests/engine/services/ServicesTestSupport.h"

using namespace engine::platform;
using engine::test::ServicesTempDir;

namespace {

// getline drops the line break, and a break at the very end adds no empty entry: two events, each
// ended by a break, give two lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

class EventLogServicesTest : public ::testing::Test {
protected:
    void SetUp() override { SetServicesDataDir(dir.path()); }
    void TearDown() override { SetServicesDataDir(""); }
    ServicesTempDir dir;
    ManualWallClock clock{MakeLocalDateTime(2024, 5, 1, 14, 0, 0)};
    // The log asks for the time through this lambda, which reads clock by way of the fixture.
    // Members are destroyed in reverse order, so clock has to be declared before log.
    std::shared_ptr<EventLog> log = std::make_shared<EventLog>([this] { return clock.Now(); });
};

TEST_F(EventLogServicesTest, EveryEventIsOneJsonLineInTheDataFolderAndKeptInMemory) {
    log->Append("design", "Missions_Entry");
    // 61 seconds move both the minute and the second: 14:00:00 becomes 14:01:01 in the second
    // line.
    clock.Advance(std::chrono::seconds(61));
    log->Append("attribution", "af_sub1", {{"af_game_version", "1.2.0"}});

    const auto lines = Lines(dir.Read(EventLog::kFileName));
    ASSERT_EQ(lines.size(), 2u);
    // Comparing the whole text also fixes the key order and shows that an event without parameters
    // still writes an empty object.
    EXPECT_EQ(lines[0],
              R"({"time":"2024-05-01T14:00:00","kind":"design","id":"Missions_Entry","parameters":{}})");
    EXPECT_EQ(
        lines[1],
        R"({"time":"2024-05-01T14:01:01","kind":"attribution","id":"af_sub1","parameters":{"af_game_version":"1.2.0"}})");

    const auto events = log->Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].parameters["af_game_version"], "1.2.0");
    EXPECT_EQ(log->Ids("design"), std::vector<std::string>{"Missions_Entry"});
    EXPECT_EQ(log->Ids(), (std::vector<std::string>{"Missions_Entry", "af_sub1"}));
}

TEST_F(EventLogServicesTest, UnwritableFolderWarnsOnceAndKeepsEventsInMemory) {
    // The parent folders don't exist, so each write fails. Two appends against one warning show
    // that the message isn't repeated.
    SetServicesDataDir(dir.File("no/such/folder"));
    engine::LogCapture logs;
    log->Append("design", "A");
    log->Append("design", "B");
    EXPECT_EQ(logs.Count("Could not write the events log"), 1);
    EXPECT_EQ(log->Ids(), (std::vector<std::string>{"A", "B"}));
}

TEST_F(EventLogServicesTest, AnalyticsAndAttributionEventsTakeTheirShape) {
    auto jobs = std::make_shared<BackgroundJobs>();
    // This file is not created and Initialize is not called; recording events needs neither.
    auto file = std::make_shared<RemoteConfigFile>(dir.File("absent.json"));
    LocalAnalyticsService local(log, file, jobs, {});
    AnalyticsService& analytics = local;
    LocalAttributionService attribution(log);
    // Two parts are joined with a colon into the id, a single part stands alone, and the status
    // goes into the parameters.
    analytics.AddProgressionEvent(ProgressionStatus::Start, "Level_1", "Stage_2");
    analytics.AddProgressionEvent(ProgressionStatus::Complete, "First_Fortune_Wheel");
    analytics.AddDesignEvent("Bubble_Bonus:Tapped");
    attribution.LogAdRevenue(
        {"network_a", "local_ads", 0.25, "USD", {{"country", "DE"}, {"ad_unit", "unit"}}});

    const auto events = log->Events();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, "progression");
    EXPECT_EQ(events[0].id, "Level_1:Stage_2");
    EXPECT_EQ(events[0].parameters["status"], "Start");
    EXPECT_EQ(events[1].id, "First_Fortune_Wheel");
    EXPECT_EQ(events[1].parameters["status"], "Complete");
    EXPECT_EQ(events[2].kind, "design");
    EXPECT_EQ(events[3].kind, "ad_revenue");
    EXPECT_EQ(events[3].id, "network_a");
    // The network became the event's id, so it is absent here. The extra values follow the fixed
    // ones in the order given: country stays ahead of ad_unit, which sorting would reverse.
    EXPECT_EQ(
        events[3].parameters.dump(),
        R"({"mediation_network":"local_ads","revenue":0.25,"currency":"USD","country":"DE","ad_unit":"unit"})");
}

}  // namespace
