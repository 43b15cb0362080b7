// The SQLite store on disk: persistence, atomic saves under a kill, and unreadable files.
#include "engine/core/Log.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "tests/engine/prefs/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> AsideFiles(const std::string& dir, const std::string& name) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string f = e.path().filename().string();
        if (f.rfind(name + ".corrupt-", 0) == 0 && f.find("-wal") == std::string::npos &&
            f.find("-shm") == std::string::npos && f.find("-journal") == std::string::npos)
            out.push_back(e.path().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

void Exec(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    const std::string message = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Runs body in a child process that ends with _exit and no clean-up, like a killed game.
template <class Body>
void RunInChildAndVanish(Body body) {
    const pid_t pid = fork();
    ASSERT_NE(pid, -1);
    if (pid == 0) {
        body();
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

class SqlitePrefsStoreTest : public ::testing::Test {
protected:
    test::TempDir dir;
    std::string path = dir.File("prefs.db");
};

TEST_F(SqlitePrefsStoreTest, ValuesSurviveReopening) {
    const std::string binary("zero\0byte and \xc3\xa9", 17);
    {
        SqlitePrefsStore store(path);
        EXPECT_TRUE(store.IsPersistent());
        store.SetInt("min", INT_MIN);
        store.SetInt("max", INT_MAX);
        store.SetFloat("tenth", 0.1f);
        store.SetFloat("tiny", 1.0e-30f);
        store.SetString("text", binary);
        store.SetString("empty", "");
        store.SetInt("gone", 1);
        store.Save();
        store.DeleteKey("gone");
        store.SetInt("max", INT_MAX - 1);
        store.Save();
    }
    SqlitePrefsStore store(path);
    EXPECT_FALSE(store.IsDirty());
    EXPECT_EQ(store.GetInt("min"), INT_MIN);
    EXPECT_EQ(store.GetInt("max"), INT_MAX - 1);
    EXPECT_EQ(store.GetFloat("tenth"), 0.1f);
    EXPECT_EQ(store.GetFloat("tiny"), 1.0e-30f);
    EXPECT_EQ(store.GetString("text"), binary);
    EXPECT_EQ(store.GetString("empty"), "");
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_EQ(store.Dump().size(), 6u);
}

TEST_F(SqlitePrefsStoreTest, DeleteAllIsSavedLikeAnyChange) {
    {
        SqlitePrefsStore store(path);
        store.SetInt("a", 1);
        store.SetString("b", "x");
        store.Save();
        store.DeleteAll();
        store.SetInt("c", 3);
        store.Save();
    }
    SqlitePrefsStore store(path);
    EXPECT_EQ(store.Dump(), nlohmann::json({{"c", 3}}));
}

TEST_F(SqlitePrefsStoreTest, ChangesWithoutSaveAreNotWritten) {
    {
        SqlitePrefsStore store(path);
        store.SetInt("money", 100);
        store.Save();
        store.SetInt("money", 200);
        store.SetString("extra", "unsaved");
    }
    SqlitePrefsStore store(path);
    EXPECT_EQ(store.GetInt("money"), 100);
    EXPECT_FALSE(store.HasKey("extra"));
}

TEST_F(SqlitePrefsStoreTest, CreatesMissingParentFolders) {
    const std::string nested = dir.File("user/data/toyworkshop/prefs.db");
    {
        SqlitePrefsStore store(nested);
        ASSERT_TRUE(store.IsPersistent());
        store.SetInt("level", 4);
        store.Save();
    }
    EXPECT_EQ(SqlitePrefsStore(nested).GetInt("level"), 4);
}

TEST_F(SqlitePrefsStoreTest, KillBeforeAnySaveLeavesAnEmptyStore) {
    RunInChildAndVanish([&] {
        SqlitePrefsStore store(path);
        store.SetInt("money", 999);
        store.SetString("name", "never saved");
    });
    SqlitePrefsStore store(path);
    EXPECT_EQ(store.Dump(), nlohmann::json::object());
}

TEST_F(SqlitePrefsStoreTest, KillAfterSaveKeepsExactlyTheCommittedState) {
    RunInChildAndVanish([&] {
        SqlitePrefsStore store(path);
        store.SetInt("money", 100);
        store.SetString("name", "first");
        store.Save();
        store.SetInt("money", 200);
        store.DeleteKey("name");
        store.SetFloat("new", 1.5f);
    });
    SqlitePrefsStore store(path);
    EXPECT_EQ(store.Dump(), nlohmann::json({{"money", 100}, {"name", "first"}}));
}

// A child saves generation after generation (every key holds the generation number) and is
// killed at an arbitrary moment: the store must hold one whole generation, never a mix.
TEST_F(SqlitePrefsStoreTest, KillDuringSavesNeverLeavesAHalfWrittenSave) {
    constexpr int kKeys = 40;
    for (int round = 0; round < 6; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t pid = fork();
        ASSERT_NE(pid, -1);
        if (pid == 0) {
            close(ready[0]);
            SqlitePrefsStore store(path);
            const int start = store.GetInt("generation").value_or(0);
            for (int gen = start + 1; gen < start + 200000; ++gen) {
                for (int k = 0; k < kKeys; ++k) store.SetInt("key" + std::to_string(k), gen);
                store.SetInt("generation", gen);
                store.Save();
                if (gen == start + 3) (void)!write(ready[1], "r", 1);
            }
            _exit(0);
        }
        close(ready[1]);
        char c = 0;
        ASSERT_EQ(read(ready[0], &c, 1), 1);
        close(ready[0]);
        usleep(static_cast<useconds_t>(round * 700));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);

        SqlitePrefsStore store(path);
        const auto gen = store.GetInt("generation");
        ASSERT_TRUE(gen.has_value());
        for (int k = 0; k < kKeys; ++k)
            ASSERT_EQ(store.GetInt("key" + std::to_string(k)), *gen) << "key" << k;
    }
}

TEST_F(SqlitePrefsStoreTest, GarbageFileIsMovedAsideWithOneErrorAndAFreshStoreWorks) {
    std::string garbage(4096, '\0');
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>((i * 131 + 7) % 251);
    WriteBytes(path, garbage);
    WriteBytes(path + "-journal", "stale journal of the bad file");

    LogCapture log;
    {
        SqlitePrefsStore store(path);
        ASSERT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.Dump(), nlohmann::json::object());
        store.SetInt("money", 5);
        store.Save();
    }
    const auto aside = AsideFiles(dir.path(), "prefs.db");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), garbage);
    EXPECT_EQ(ReadBytes(aside[0] + "-journal"), "stale journal of the bad file");

    int errors = 0;
    for (const auto& line : log.lines()) {
        if (line.level != LogLevel::Error) continue;
        ++errors;
        EXPECT_NE(line.text.find(path), std::string::npos) << line.text;
        EXPECT_NE(line.text.find(aside[0]), std::string::npos) << line.text;
    }
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(SqlitePrefsStore(path).GetInt("money"), 5);
}

TEST_F(SqlitePrefsStoreTest, AsideNameIsNamedByTimeAndNeverOverwritesAnEarlierOne) {
    WriteBytes(path, "first bad file, long enough to not look like an empty database at all......");
    { SqlitePrefsStore store(path); }
    WriteBytes(path, "second bad file, also long enough to not look like an empty database......");
    { SqlitePrefsStore store(path); }

    const auto aside = AsideFiles(dir.path(), "prefs.db");
    ASSERT_EQ(aside.size(), 2u);
    std::set<std::string> contents{ReadBytes(aside[0]), ReadBytes(aside[1])};
    EXPECT_EQ(contents.count("first bad file, long enough to not look like an empty database at all......"),
              1u);
    const std::string name = fs::path(aside[0]).filename().string();
    // prefs.db.corrupt-YYYYMMDD-HHMMSS
    ASSERT_GE(name.size(), std::string("prefs.db.corrupt-").size() + 15);
    const std::string stamp = name.substr(std::string("prefs.db.corrupt-").size(), 15);
    EXPECT_EQ(stamp[8], '-');
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14}) EXPECT_TRUE(std::isdigit(stamp[i])) << name;
}

TEST_F(SqlitePrefsStoreTest, DatabaseWithAnotherSchemaIsMovedAside) {
    Exec(path, "CREATE TABLE prefs (name TEXT, data BLOB); INSERT INTO prefs VALUES ('a', x'00');");
    LogCapture log;
    SqlitePrefsStore store(path);
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(AsideFiles(dir.path(), "prefs.db").size(), 1u);
    EXPECT_EQ(log.Count("could not be read"), 1);
    store.SetString("ok", "yes");
    store.Save();
    EXPECT_EQ(SqlitePrefsStore(path).GetString("ok"), "yes");
}

TEST_F(SqlitePrefsStoreTest, UnreadableRowsAreSkippedAndTheRestLoads) {
    Exec(path,
         "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
         "INSERT INTO prefs VALUES ('good', 0, 42), ('badType', 9, 1), ('tooBig', 0, 5000000000),"
         "('textAsInt', 0, 'abc'), ('name', 2, 'Toy');");
    LogCapture log;
    SqlitePrefsStore store(path);
    EXPECT_EQ(store.Dump(), nlohmann::json({{"good", 42}, {"name", "Toy"}}));
    EXPECT_EQ(log.Count("skipped"), 3);
    EXPECT_TRUE(AsideFiles(dir.path(), "prefs.db").empty());
}

TEST_F(SqlitePrefsStoreTest, StoreThatCannotBeOpenedKeepsValuesInMemory) {
    fs::create_directories(path);  // a folder where the file should be
    LogCapture log;
    SqlitePrefsStore store(path);
    EXPECT_FALSE(store.IsPersistent());
    store.SetInt("money", 3);
    EXPECT_EQ(store.GetInt("money"), 3);
    store.Save();
    store.Save();
    EXPECT_TRUE(store.IsDirty());
    EXPECT_EQ(log.Count("cannot open store"), 1);
    EXPECT_EQ(log.Count("saving"), 1);  // reported once, not at every frame's save
    EXPECT_TRUE(fs::is_directory(path));
}

}  // namespace
}  // namespace engine
