#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/AppMain.h"
#include "engine/core/Log.h"
#include "tests/app/LocalHttpServer.h"

namespace {

int RunApp(std::vector<std::string> args) {
    args.insert(args.begin(), "toyworkshop");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return tw::app::AppMain(static_cast<int>(argv.size()), argv.data());
}

std::string DumpPrefs(const std::string& dir) {
    testing::internal::CaptureStdout();
    RunApp({"--dump-prefs", "--data-dir", dir});
    return testing::internal::GetCapturedStdout();
}

TEST(HeadlessBootTest, FreshDataFolderReachesTheShopLevel) {
    tw::test::LocalHttpServer server;
    const auto dir = std::filesystem::temp_directory_path() / ("tw-boot-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    engine::LogCapture logs;
    ASSERT_EQ(RunApp({"--headless", "--fixed-dt", "0.0166", "--frames", "600", "--probe-url", server.url(), "--data-dir",
                   dir.string()}),
              0);
    EXPECT_TRUE(logs.Contains("Internet is reachable"));
    EXPECT_TRUE(logs.Contains("Scene 'Main' loaded"));
    EXPECT_TRUE(logs.Contains("Level 'ShopLevel' created"));
    EXPECT_GE(server.requests(), 1);

    const auto prefs = nlohmann::json::parse(DumpPrefs(dir.string()));
    ASSERT_TRUE(prefs.contains("player_data"));
    ASSERT_TRUE(prefs.contains("SavedVersionKey"));
    const auto record = nlohmann::ordered_json::parse(prefs["player_data"].get<std::string>());
    EXPECT_EQ(record.begin().key(), "unlockedContentKeys");
    std::ifstream events(dir / "events.jsonl");
    std::stringstream all;
    all << events.rdbuf();
    EXPECT_NE(all.str().find("session_start"), std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST(HeadlessBootTest, UnreachableProbeStaysOnTheEntrySceneAndRetries) {
    const auto dir = std::filesystem::temp_directory_path() / ("tw-offline-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    engine::LogCapture logs;
    // Port 9 on loopback: nothing listens, the connection is refused at once.
    ASSERT_EQ(RunApp({"--headless", "--fixed-dt", "0.02", "--frames", "260", "--probe-url", "http://127.0.0.1:9/",
                   "--data-dir", dir.string()}),
              0);
    EXPECT_FALSE(logs.Contains("Scene 'Main' loaded"));
    // Probes at 0, 2 and 4 s of game time (260 frames of 0.02 s).
    EXPECT_GE(logs.Count("Internet is not reachable"), 2);
    EXPECT_LE(logs.Count("Internet is not reachable"), 3);
    std::filesystem::remove_all(dir);
}

}  // namespace
