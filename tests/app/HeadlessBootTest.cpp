#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/AppMain.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "game/state/PlayerStorage.h"
#include "tests/app/LocalHttpServer.h"

namespace {

int RunApp(std::vector<std::string> args) {
    args.insert(args.begin(), "toyworkshop");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return tw::app::AppMain(static_cast<int>(argv.size()), argv.data());
}

// Taps through the first-start wheel: spin, wait for the spin to end, take the prize. With a
// fixed frame time the probe and the remote values answer on the next frame however busy the
// machine is, so the wheel is up at the same frame in every run.
constexpr const char* kWheelTaps = "wait 8\ntap buttonSpin\nwait 6\ntap buttonGet\n";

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
    // A fresh start stops at the first-start wheel: the player spins it and takes the prize.
    std::filesystem::create_directories(dir);
    const std::string script = (dir / "steps.txt").string();
    std::ofstream(script) << kWheelTaps;
    ASSERT_EQ(RunApp({"--headless", "--fixed-dt", "0.0166", "--frames", "2400", "--input-script", script, "--probe-url",
                      server.url(), "--data-dir", dir.string()}),
              0);
    EXPECT_TRUE(logs.Contains("Internet is reachable"));
    EXPECT_TRUE(logs.Contains("line 2: tap buttonSpin at (270, 150) hit UI 'buttonSpin'"));
    EXPECT_TRUE(logs.Contains("line 4: tap buttonGet at (270, 150) hit UI 'buttonGet'"));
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
    // 40 s of game time; with a fixed frame time each answer comes on the frame after its probe.
    ASSERT_EQ(RunApp({"--headless", "--fixed-dt", "0.02", "--frames", "2000", "--probe-url", "http://127.0.0.1:9/",
                   "--data-dir", dir.string()}),
              0);
    EXPECT_FALSE(logs.Contains("Scene 'Main' loaded"));
    // A probe, its answer, 2 s of game time, the next probe: about twenty in 40 s.
    EXPECT_GE(logs.Count("Internet is not reachable"), 19);
    EXPECT_LE(logs.Count("Internet is not reachable"), 21);
    std::filesystem::remove_all(dir);
}

// A scripted run: the wall clock starts where --clock says and follows the frames, taps find
// named objects and log what they hit, and the whole run is the same every time.
class ScriptedRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("tw-script-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string Script(const std::string& text) {
        const auto file = dir / "steps.txt";
        std::ofstream(file) << text;
        return file.string();
    }
    std::vector<std::string> Args(const std::string& script, const std::string& url) {
        // Under 50 s of game time: the clock stays within its first minute.
        return {"--headless", "--fixed-dt", "0.0166", "--frames", "3000", "--clock", "2027-03-28 00:59:00+01:00",
                "--input-script", script, "--probe-url", url, "--data-dir", (dir / "data").string()};
    }
    std::filesystem::path dir;
};

TEST_F(ScriptedRunTest, PlaysTheScriptOnTheClockItWasGiven) {
    tw::test::LocalHttpServer server;
    const std::string script =
        Script(std::string("# the loading screen\nwait 0.1\ntap LoadingBar\ntap 3 3\ntap Nobody\n") + kWheelTaps);
    engine::LogCapture logs;
    ASSERT_EQ(RunApp(Args(script, server.url())), 0);
    EXPECT_TRUE(logs.Contains("line 3: tap LoadingBar at (270, 115) hit UI 'LoadingBar'"));
    EXPECT_TRUE(logs.Contains("line 4: tap 3 3 at (3, 3) hit nothing"));
    EXPECT_TRUE(logs.Contains("line 5: tap Nobody: no active object named 'Nobody' on screen"));
    EXPECT_TRUE(logs.Contains("Input script played to its end"));
    EXPECT_TRUE(logs.Contains("Wall clock starts at 03/28/2027 00:59:00"));
    // The hand-off comes some seconds of frames in, on the given clock, not the device's.
    const auto prefs = nlohmann::json::parse(DumpPrefs((dir / "data").string()));
    EXPECT_EQ(prefs.value("LastEnterTime", "").substr(0, 17), "03/28/2027 00:59:");
}

TEST_F(ScriptedRunTest, ABadLineStopsTheRunBeforeItStarts) {
    const std::string script = Script("wait 1\n\ntap 1 2 3\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunApp(Args(script, "http://127.0.0.1:9/")), 2);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("steps.txt:3: tap needs X Y"), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(dir / "data" / "prefs.db"));
    EXPECT_EQ(RunApp(Args((dir / "missing.txt").string(), "http://127.0.0.1:9/")), 2);
}

// A crafted save with one bad member: the game plays on with every other member, the
// next save writes them back, and the stored text is kept aside.
TEST(HeadlessBootTest, ARecordWithOneBadMemberRestartsWithEveryOtherMember) {
    tw::test::LocalHttpServer server;
    const auto dir = std::filesystem::temp_directory_path() / ("tw-badmember-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string crafted =
        R"({"CurrentLevelIndex": 9, "HighScoreLevelIndex": 9, "Money": null, "Tickets": 12, "followers": 30})";
    {
        engine::SqlitePrefsStore store((dir / "prefs.db").string());
        store.SetString("player_data", crafted);
        store.Save();
    }
    tw::PlayerStorage::ResetForTests();  // as a new process: the record was loaded by an earlier run here
    // 50 s of game time: the hand-off's save point comes some seconds in.
    ASSERT_EQ(RunApp({"--headless", "--fixed-dt", "0.0166", "--frames", "3000", "--probe-url", server.url(), "--data-dir",
                      dir.string()}),
              0);
    const auto prefs = nlohmann::json::parse(DumpPrefs(dir.string()));
    const auto record = nlohmann::json::parse(prefs["player_data"].get<std::string>());
    EXPECT_EQ(record["CurrentLevelIndex"], 9);
    EXPECT_EQ(record["Tickets"], 12);
    EXPECT_EQ(record["followers"], 30);
    EXPECT_EQ(record["Money"], 0);
    int copies = 0;
    for (const auto& [key, value] : prefs.items())
        if (key.rfind("player_data_corrupt_", 0) == 0) copies += value == crafted;
    EXPECT_EQ(copies, 1);
    std::filesystem::remove_all(dir);
}

// A copy of the shipped assets with one broken file: the game does not start; it says
// which file and field in one line and exits 1.
TEST(HeadlessBootTest, OneBrokenAssetStopsTheGameNamingFileAndField) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("tw-assets-copy-" + std::to_string(::getpid()));
    struct Case {
        const char* file;
        const char* text;
        const char* field;
    };
    const Case cases[] = {
        {"Ingame/LevelsData.json", "null", "expected a JSON object"},
        {"Ingame/LevelsData.json", R"({"levelsData": [{"spots": []}, {}]})", "levelsData[1].spots: required member is missing"},
        {"Ingame/StorageSettings.json", R"({"firstDay": {"dayTasks": [0, 0, 2]}, "allToysData": []})",
         "repetativeDay: required member is missing"},
        {"Ingame/ToyAccuracySettings.json", "{}", "moneyForDefaultToy: required member is missing"},
        {"Ingame/ToyReferenceSettings.json", R"({"data": [{"stickerKeys": []}]})", "data[0].toyKey: required member is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " = " + c.text);
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy(engine::Assets::Root(), root / "assets", fs::copy_options::recursive);
        std::ofstream(root / "assets/resources" / c.file) << c.text;
        engine::Assets::SetRoot((root / "assets").string());
        engine::Assets::ClearCache();
        testing::internal::CaptureStderr();
        const int code = RunApp({"--headless", "--frames", "10", "--data-dir", (root / "data").string()});
        const std::string err = testing::internal::GetCapturedStderr();
        engine::Assets::SetRoot("");
        engine::Assets::ClearCache();
        EXPECT_EQ(code, 1);
        std::vector<std::string> lines;
        std::istringstream in(err);
        for (std::string line; std::getline(in, line);)
            if (line.find("bad game data") != std::string::npos) lines.push_back(line);
        ASSERT_EQ(lines.size(), 1u) << err;
        EXPECT_NE(lines[0].find(std::string("resources/") + c.file + ": " + c.field), std::string::npos) << lines[0];
    }
    fs::remove_all(root);
}

TEST(HeadlessBootTest, DumpPrefsNeverAbortsOnStoredBytes) {
    const auto dir = std::filesystem::temp_directory_path() / ("tw-bytes-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        engine::SqlitePrefsStore store((dir / "prefs.db").string());
        std::string every;
        for (int b = 0; b < 256; ++b) every += static_cast<char>(b);
        store.SetString("player_data", every);
        store.SetString(std::string("key\xff"), "\xc0\xaf");  // an overlong slash
        store.SetString("photo", "\xed\xa0\x80");          // a lone surrogate
        store.Save();
    }
    int code = -1;
    testing::internal::CaptureStdout();
    code = RunApp({"--dump-prefs", "--data-dir", dir.string()});
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);
    const auto prefs = nlohmann::json::parse(out);
    EXPECT_EQ(prefs["key\\xFF"], "\\xC0\\xAF");
    EXPECT_EQ(prefs["photo"], "\\xED\\xA0\\x80");
    EXPECT_EQ(prefs["player_data"].get<std::string>().substr(0, 3), std::string("\x00\x01\x02", 3));
    std::filesystem::remove_all(dir);
}

}  // namespace
