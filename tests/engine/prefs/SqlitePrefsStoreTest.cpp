// The SQLite store on disk: persistence, atomic saves under a kill, and unreadable files.
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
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

// Exercises the SQLite store against real files: reopening, killed processes, damaged or foreign
// databases, read-only folders, locks and a full disk. Small helpers prepare or inspect files
// behind the store's back, and others run code in a forked child that dies or loses its write
// access. A typical test changes a file or a store, opens a new store on the same path and
// compares what it loads. Log captures check that a problem is reported once and not at every
// attempt.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary that closes at the end of the statement, so the bytes are in the file
// when this returns.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> AsideFiles(const std::string& dir, const std::string& name) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string f = e.path().filename().string();
        // The companion files SQLite keeps beside a database are left out, so one database moved
        // aside counts as one entry even if its journal moved with it.
        if (f.rfind(name + ".corrupt-", 0) == 0 && f.find("-wal") == std::string::npos &&
            f.find("-shm") == std::string::npos && f.find("-journal") == std::string::npos)
            out.push_back(e.path().string());
    }
    // Directory iteration has no defined order; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

void Exec(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    // The text is copied before sqlite3_free releases it, and the result is asserted only after
    // the close, so a failing statement does not leave the connection open.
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
        // Skips exit handlers and static destructors and keeps the child from carrying on with the
        // parent's tests. Objects local to body are already destroyed at this point, because body
        // has returned; a body that wants to leave a store open has to give up ownership of it.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Runs body in a child that may not write anything the test made (as another user when
// the tests run as root, who may write anywhere) and returns what body reported.
template <class Body>
std::string RunWithoutWriteAccess(const std::string& dir, Body body) {
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        // The group has to change first: once the user id is no longer root, the process may not
        // change its group any more.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
        const std::string report = body();
        // The child has its own copy of memory, so the pipe is the way its result reaches the
        // parent.
        if (write(fds[1], report.data(), report.size()) < 0) _exit(3);
        _exit(0);
    }
    // The parent must close its copy of the write end, or the read loop below would never see the
    // end of the data.
    close(fds[1]);
    std::string out;
    char buf[512];
    // Reads until the child closes its end, and only then waits for it. Waiting first could hang
    // both sides if the report filled the pipe.
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    (void)dir;
    // A child that could not change user (exit code 2) or could not write its report (3) ends up
    // here as a failure, so a partial report is not mistaken for a result.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? out : "child failed";
}

class SqlitePrefsStoreTest : public ::testing::Test {
protected:
    test::TempDir dir;
    // Initialised from dir, which therefore has to be declared first.
    std::string path = dir.File("prefs.db");
};

TEST_F(SqlitePrefsStoreTest, ValuesSurviveReopening) {
    // The explicit length keeps the inner zero byte, where a plain conversion would stop after
    // "zero". The visible text has 16 bytes, so 17 also takes in the literal's terminating zero:
    // the value must survive with a zero byte inside and another at its end.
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
        // The second save has to remove a row and change a row that the first one wrote, not just
        // add new ones.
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
    // The six are min, max, tenth, tiny, text and empty.
    EXPECT_EQ(store.Dump().size(), 6u);
}

TEST_F(SqlitePrefsStoreTest, DeleteAllIsSavedLikeAnyChange) {
    {
        SqlitePrefsStore store(path);
        store.SetInt("a", 1);
        store.SetString("b", "x");
        store.Save();
        // The deletion and the new key c fall into the same save, which must remove the old rows
        // and still keep c.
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
        // Leaving the scope destroys the store with two changes pending; the destructor must not
        // save them.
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
        // The store is destroyed when this body returns, and neither that nor the end of the
        // process may write the two values.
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
        // From here on a value is changed, one is deleted and one is added, all without a save, so
        // none of the three may show after reopening.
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
            // Each round continues from the generation the last one left behind, so a new save is
            // never mistaken for an old one with the same number.
            const int start = store.GetInt("generation").value_or(0);
            // The upper bound only makes sure that the child ends by itself if it is never killed.
            for (int gen = start + 1; gen < start + 200000; ++gen) {
                for (int k = 0; k < kKeys; ++k) store.SetInt("key" + std::to_string(k), gen);
                store.SetInt("generation", gen);
                store.Save();
                // Tells the parent that three generations are saved, so the kill cannot come
                // before there is anything to check. In the first round that is after generation
                // 3.
                if (gen == start + 3) (void)!write(ready[1], "r", 1);
            }
            _exit(0);
        }
        // With this copy closed, a child that dies early makes the read below return 0 and fail
        // the assertion instead of blocking for good.
        close(ready[1]);
        char c = 0;
        ASSERT_EQ(read(ready[0], &c, 1), 1);
        close(ready[0]);
        // The delay grows from 0 to 3500 microseconds over the six rounds, so that the kill falls
        // at different points of the save loop.
        usleep(static_cast<useconds_t>(round * 700));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);

        SqlitePrefsStore store(path);
        const auto gen = store.GetInt("generation");
        // At least three saves were complete before the kill, so a missing generation means that
        // saved data was lost.
        ASSERT_TRUE(gen.has_value());
        for (int k = 0; k < kKeys; ++k)
            ASSERT_EQ(store.GetInt("key" + std::to_string(k)), *gen) << "key" << k;
    }
}

TEST_F(SqlitePrefsStoreTest, GarbageFileIsMovedAsideWithOneErrorAndAFreshStoreWorks) {
    std::string garbage(4096, '\0');
    // A fixed pattern (7, 138, 18, ...) that does not begin like an SQLite file and can be
    // compared byte for byte after the move.
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>((i * 131 + 7) % 251);
    WriteBytes(path, garbage);
    // The journal has to move with its database. Left in place, it would lie beside the fresh
    // database under the name SQLite looks for.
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
        // The one error must name both the file that was bad and the place where its contents can
        // now be found.
        EXPECT_NE(line.text.find(path), std::string::npos) << line.text;
        EXPECT_NE(line.text.find(aside[0]), std::string::npos) << line.text;
    }
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(SqlitePrefsStore(path).GetInt("money"), 5);
}

TEST_F(SqlitePrefsStoreTest, AsideNameIsNamedByTimeAndNeverOverwritesAnEarlierOne) {
    WriteBytes(path, "first bad file, long enough to not look like an empty database at all......");
    { SqlitePrefsStore store(path); }
    // The stamp counts whole seconds and both moves may happen within one, so the time alone
    // cannot keep the names apart.
    WriteBytes(path, "second bad file, also long enough to not look like an empty database......");
    { SqlitePrefsStore store(path); }

    const auto aside = AsideFiles(dir.path(), "prefs.db");
    ASSERT_EQ(aside.size(), 2u);
    // Compared as a set, so the check does not depend on which of the two names sorts first.
    std::set<std::string> contents{ReadBytes(aside[0]), ReadBytes(aside[1])};
    EXPECT_EQ(contents.count("first bad file, long enough to not look like an empty database at all......"),
              1u);
    const std::string name = fs::path(aside[0]).filename().string();
    // prefs.db.corrupt-YYYYMMDD-HHMMSS
    ASSERT_GE(name.size(), std::string("prefs.db.corrupt-").size() + 15);
    // The 17 characters of the prefix are followed by 15 of stamp: eight digits, a dash at index 8
    // and six digits. Only a minimum length is required above, so a name may have more after the
    // stamp.
    const std::string stamp = name.substr(std::string("prefs.db.corrupt-").size(), 15);
    EXPECT_EQ(stamp[8], '-');
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14}) EXPECT_TRUE(std::isdigit(stamp[i])) << name;
}

TEST_F(SqlitePrefsStoreTest, DatabaseWithAnotherSchemaIsMovedAside) {
    // This is a sound SQLite database with a table of the expected name, but its columns are not
    // the key, type and value that the store works with.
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
    // The value column has no declared type, so SQLite keeps each value as it was given. Three
    // rows must be skipped: type 9 is unknown, 5000000000 is above the int maximum of 2147483647,
    // and 'abc' is no integer.
    Exec(path,
         "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
         "INSERT INTO prefs VALUES ('good', 0, 42), ('badType', 9, 1), ('tooBig', 0, 5000000000),"
         "('textAsInt', 0, 'abc'), ('name', 2, 'Toy');");
    LogCapture log;
    SqlitePrefsStore store(path);
    EXPECT_EQ(store.Dump(), nlohmann::json({{"good", 42}, {"name", "Toy"}}));
    EXPECT_EQ(log.Count("skipped"), 3);
    // Single bad rows do not condemn the file: it stays in place with its good rows.
    EXPECT_TRUE(AsideFiles(dir.path(), "prefs.db").empty());
}

TEST_F(SqlitePrefsStoreTest, StoreThatCannotBeOpenedKeepsValuesInMemory) {
    // Opening a folder as a database fails even for root, whom file permissions would not stop.
    fs::create_directories(path);  // a folder where the file should be
    LogCapture log;
    SqlitePrefsStore store(path);
    EXPECT_FALSE(store.IsPersistent());
    store.SetInt("money", 3);
    EXPECT_EQ(store.GetInt("money"), 3);
    store.Save();
    store.Save();
    // Nothing reached the disk, so the change still counts as unsaved.
    EXPECT_TRUE(store.IsDirty());
    EXPECT_EQ(log.Count("cannot open store"), 1);
    EXPECT_EQ(log.Count("nothing is saved"), 1);  // reported once, not at every frame's save
    EXPECT_EQ(log.Count("saved again"), 0) << "it never will be";
    EXPECT_TRUE(fs::is_directory(path));
}

// Text that another writer stored as raw bytes still reads as text, and bytes that are
// not UTF-8 are dumped escaped instead of breaking the dump.
TEST_F(SqlitePrefsStoreTest, TextStoredAsBytesReadsAsTextAndDumpsEscaped) {
    // The first two values are blobs under the text type 2. In the second, FF never occurs in
    // UTF-8 and C3 opens a two-byte character that is cut off, while the 41 and 42 between them
    // are plain A and B.
    Exec(path,
         "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
         "INSERT INTO prefs VALUES ('player_data', 2, CAST('{\"Tickets\":3}' AS BLOB)),"
         "('odd', 2, x'41FF42C3'), ('fine', 2, 'caf\xc3\xa9');");
    SqlitePrefsStore store(path);
    EXPECT_EQ(store.GetString("player_data"), "{\"Tickets\":3}");
    // GetString hands back the raw bytes. The literal is split because the B would otherwise be
    // read as another digit of the hex escape.
    EXPECT_EQ(store.GetString("odd"), std::string("A\xff" "B\xc3"));
    const nlohmann::json dump = store.Dump();
    EXPECT_EQ(dump["odd"], "A\\xFFB\\xC3");
    EXPECT_EQ(dump["fine"], "caf\xc3\xa9");
    // By default the JSON library throws on invalid UTF-8 when it writes text, so this holds only
    // if the bytes were escaped beforehand.
    EXPECT_NO_THROW((void)dump.dump());
}

// A data folder the game may read but not write: the saved progress shows and one line
// says it cannot be saved, whether the last run ended cleanly or was killed.
TEST_F(SqlitePrefsStoreTest, ReadOnlyFolderShowsTheSavedProgress) {
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "after a kill" : "after a clean exit");
        test::TempDir folder;
        const std::string file = folder.File("prefs.db");
        auto fill = [&] {
            auto store = std::make_unique<SqlitePrefsStore>(file);
            for (int i = 0; i < 8; ++i) store->SetInt("key" + std::to_string(i), i);
            store->SetString("player_data", "{\"CurrentLevelIndex\":9}");
            store->Save();
            // Giving up the pointer keeps the destructor from running when the lambda returns; it
            // would otherwise close the database in an orderly way.
            if (killed) (void)store.release();  // the process vanishes with the store open
        };
        if (killed)
            RunInChildAndVanish(fill);
        else
            fill();
        // An orderly close removes the write-ahead log and a kill leaves it behind, so this
        // confirms that the two cases really differ on disk.
        ASSERT_EQ(fs::exists(file + "-wal"), killed);
        // The child may run as another user, who needs to list and enter the folder; mkdtemp
        // creates it for its owner alone.
        fs::permissions(folder.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                           fs::perms::others_read | fs::perms::others_exec);
        for (const auto& e : fs::directory_iterator(folder.path()))
            fs::permissions(e.path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        // When run as root the child becomes another user and has no write access anyway.
        // Otherwise it is still the owner, so the owner's right must go too.
        if (geteuid() != 0) fs::permissions(folder.path(), fs::perms::owner_write, fs::perm_options::remove);

        const std::string report = RunWithoutWriteAccess(folder.path(), [&] {
            LogCapture log;
            SqlitePrefsStore store(file);
            // Key0 is 0 on disk, so the 100 in the report can only come from memory.
            store.SetInt("key0", 100);
            store.Save();
            return std::to_string(store.IsReadOnly()) + " " + std::to_string(store.Dump().size()) + " " +
                   store.GetString("player_data").value_or("-") + " " + std::to_string(store.GetInt("key0").value_or(-1)) +
                   " " + std::to_string(log.Count("cannot be written")) + " " + std::to_string(log.lines().size());
        });
        // read-only, 9 keys, the record, the change kept in memory, one line and no other
        EXPECT_EQ(report, "1 9 {\"CurrentLevelIndex\":9} 100 1 1");
        // The folder must be writable again before TempDir can delete what is in it.
        fs::permissions(folder.path(), fs::perms::owner_all, fs::perm_options::add);
        EXPECT_EQ(SqlitePrefsStore(file).GetInt("key0"), 0) << "nothing was written";
    }
}

// Another program holds the write lock: a save gives up at once, keeps the changes, says
// so once, waits for the next save point rather than every frame, and then saves.
TEST_F(SqlitePrefsStoreTest, LockedStoreSavesAtTheNextSavePointAfterTheLockGoes) {
    {
        SqlitePrefsStore first(path);
        first.SetInt("a", 1);
        first.Save();
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // Takes the write lock at once instead of at the first write. Others can still read, which is
    // why the store below opens and loads a.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    LogCapture log;
    auto store = std::make_shared<SqlitePrefsStore>(path);
    EXPECT_EQ(store->GetInt("a"), 1);
    store->SetInt("a", 2);
    store->Save();
    // A second failed attempt must not add a second log line.
    store->Save();
    EXPECT_TRUE(store->IsDirty());
    EXPECT_TRUE(store->IsHeldForSavePoint());
    EXPECT_EQ(store->GetInt("a"), 2);
    EXPECT_EQ(log.Count("in use by another program"), 1);
    EXPECT_EQ(log.Count("saved again"), 0);

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    Prefs::Use(store);
    Prefs::SaveIfDirty();  // a frame's end: still waits for the save point
    EXPECT_TRUE(store->IsDirty());
    // An explicit save is a save point: unlike SaveIfDirty, it tries again although the store is
    // held back.
    Prefs::Save();
    EXPECT_FALSE(store->IsDirty());
    EXPECT_EQ(log.Count("saved again"), 1);
    // The facade's reference and the local one both go before the file is opened again, so the
    // value read comes from disk and not through the old store.
    Prefs::Use(nullptr);
    store.reset();
    EXPECT_EQ(SqlitePrefsStore(path).GetInt("a"), 2);
}

TEST_F(SqlitePrefsStoreTest, FullDiskSaysSoAndSavesOnceThereIsRoom) {
    SqlitePrefsStore store(path);
    store.SetInt("level", 1);
    store.Save();
    // Limits the pages of the database, which gives the effect of a full disk without filling one.
    store.SetPageLimitForTests(1);
    LogCapture log;
    store.SetString("photo", std::string(64 * 1024, 'x'));
    // A small change pending together with the big one: it must stay readable and unsaved until
    // the whole save succeeds.
    store.SetInt("level", 2);
    store.Save();
    store.Save();
    EXPECT_EQ(log.Count("disk full"), 1);
    // The cause must be named as lack of space, not as a general I/O failure.
    EXPECT_EQ(log.Count("disk I/O error"), 0);
    EXPECT_EQ(store.GetInt("level"), 2);
    EXPECT_TRUE(store.IsDirty());
    // Room for 1,048,576 pages, so the pending 64 KiB fit and the same changes go through without
    // being set again.
    store.SetPageLimitForTests(1 << 20);
    store.Save();
    EXPECT_FALSE(store.IsDirty());
    EXPECT_EQ(SqlitePrefsStore(path).GetInt("level"), 2);
}

}  // namespace
}  // namespace engine
