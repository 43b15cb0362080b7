/*
 * Keeps preferences in an SQLite file with a full copy in memory. Opening loads the rows into
 * values_; later changes go both to values_ and to pending_, and Save writes pending_ to the file
 * in one transaction. An unreadable file is moved aside for a fresh one, a file that cannot be
 * written is opened for reading, and if nothing works the values stay in memory with db_ null. A
 * failed save keeps pending_ and clearAll_, so the next save point writes the same changes again.
 */
#include "engine/prefs/SqlitePrefsStore.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

// These numbers are stored in the type column, so changing one would make existing files read
// wrongly.
enum PrefType { TypeInt = 0, TypeFloat = 1, TypeString = 2 };

// Results that mean the file's contents are not a readable store (as opposed to a lock,
// a permission problem or a full disk, which leave the file alone).
bool IsUnreadableCode(int rc) {
    // Extended codes keep the primary code in their low byte: 267 (SQLITE_CORRUPT_VTAB) & 0xff is
    // 11, SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Results that mean the file may not be written here (a read-only folder or file), so it
// may still be read.
bool IsWriteRefusedCode(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM ||
           primary == SQLITE_AUTH;
}

bool IsBusyCode(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// A path as the file name of an SQLite URI.
std::string UriPath(const std::string& path) {
    std::string out;
    for (char c : path) {
        // In a URI these would start an escape, the query or the fragment; '#' (0x23) becomes
        // "%23".
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            out += '%';
            out += kHex[static_cast<unsigned char>(c) >> 4];
            out += kHex[static_cast<unsigned char>(c) & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

// SQLite names its side files by adding these to the database's name, so they must follow the file
// when it is renamed.
const char* const kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

// Resolves to one second, so two calls can give the same text; MoveAside adds a counter for that.
std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

// A non-empty file without SQLite's header is refused before SQLite opens it, so that
// nothing (such as a journal beside it) is touched.
bool HasForeignHeader(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that is missing or cannot be opened is left for SQLite's own open to judge; an empty
    // one also passes, since SQLite takes it as a new database.
    if (!in) return false;
    static constexpr char kHeader[16] = "SQLite format 3";  // with its terminating zero
    char head[16] = {};
    in.read(head, sizeof head);
    const std::streamsize got = in.gcount();
    return got > 0 && (got < 16 || std::memcmp(head, kHeader, 16) != 0);
}

bool Exists(const std::string& path) {
    std::error_code ec;
    // Looks at the link itself, so a symbolic link whose target is gone still counts as an
    // existing name.
    return fs::exists(fs::symlink_status(path, ec));
}

}  // namespace

void SqlitePrefsStore::StatementDeleter::operator()(sqlite3_stmt* s) const {
    sqlite3_finalize(s);
}

SqlitePrefsStore::SqlitePrefsStore(std::string path) : path_(std::move(path)) {
    // A failed open is logged rather than reported to the caller; the object is usable either way.
    OpenOrRecover();
}

SqlitePrefsStore::~SqlitePrefsStore() {
    // Changes not yet saved are dropped here: closing does not write pending_.
    Close();
}

// Tries a normal open first, then reading alone when writing is refused or the disk is full, then
// a fresh store when the contents are unreadable. Each fallback closes the previous connection
// before it goes on.
void SqlitePrefsStore::OpenOrRecover() {
    const fs::path parent = fs::path(path_).parent_path();
    if (!parent.empty()) {
        std::error_code ec;
        fs::create_directories(parent, ec);
        // Not fatal: the open below fails by itself if the folder is really needed.
        if (ec) Log::Error("Prefs: cannot create folder {} for the store: {}", parent.string(), ec.message());
    }

    std::string reason;
    int code = SQLITE_OK;
    OpenResult result = Open(reason, code);
    // A full disk can surface as a general I/O error, so the system's errno is looked at as well
    // as the result code.
    const bool diskFull = result == OpenResult::Failed && ((code & 0xff) == SQLITE_FULL || openErrno_ == ENOSPC);
    // Without a file there is no saved progress to show, so the read-only attempt is skipped.
    if (result == OpenResult::Failed && (IsWriteRefusedCode(code) || diskFull) && Exists(path_)) {
        Close();
        std::string readReason;
        if (OpenReadOnly(readReason) == OpenResult::Ok) {
            if (diskFull) {
                // The progress shows; writing is tried again at each save point.
                reopenAtSavePoint_ = true;
                // The message below already reports the trouble, so later failed saves stay quiet
                // until one succeeds.
                saveErrorLogged_ = true;
                Log::Error("Prefs: store {} cannot be opened for writing: disk full; the saved progress is shown "
                           "and changes are saved at the next save point once there is room",
                           path_);
                return;
            }
            Log::Error("Prefs: store {} cannot be written ({}); the saved progress is shown, but nothing can be "
                       "saved this run",
                       path_, reason);
            return;
        }
        Close();
        reason += "; read-only: " + readReason;
    }
    if (result == OpenResult::Unreadable) {
        Close();
        std::string aside, moveError;
        // On failure the connection is already closed, so no fresh store is created where the old
        // files may still lie.
        if (!MoveAside(aside, moveError)) {
            Log::Error(
                "Prefs: store {} could not be read ({}) and could not be moved aside ({}); "
                "values are kept in memory only",
                path_, reason, moveError);
            return;
        }
        std::string freshReason;
        result = Open(freshReason, code);
        if (result == OpenResult::Ok) {
            Log::Error("Prefs: store {} could not be read ({}); moved it to {} and started a fresh store",
                       path_, reason, aside);
            return;
        }
        reason = "moved the unreadable store to " + aside + "; then: " + freshReason;
    }
    if (result != OpenResult::Ok) {
        // Leaves db_ null, which is how Save knows there is no file behind the values.
        Close();
        Log::Error("Prefs: cannot open store {} ({}); values are kept in memory only", path_, reason);
    }
}

// Replaces db_ without closing it, so a connection must be closed before this is called again. It
// also empties values_, pending_ and clearAll_; a caller that needs them must copy them first. On
// failure the connection may stay open for the caller to close.
SqlitePrefsStore::OpenResult SqlitePrefsStore::Open(std::string& reason, int& code) {
    values_ = MemoryPrefsStore();
    pending_.clear();
    clearAll_ = false;
    readOnly_ = false;
    // Checked before sqlite3_open_v2, because switching to WAL below would already write.
    if (HasForeignHeader(path_)) {
        reason = "file is not a database";
        return OpenResult::Unreadable;
    }

    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        code = rc;
        // SQLite usually hands out a connection even when opening fails, and null only when it
        // cannot allocate one; hence both ways of getting the message.
        openErrno_ = db_ ? sqlite3_system_errno(db_) : 0;
        reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return IsUnreadableCode(rc) ? OpenResult::Unreadable : OpenResult::Failed;
    }
    // From here on codes carry extra detail, so comparisons with a primary code must mask with
    // 0xff.
    sqlite3_extended_result_codes(db_, 1);
    if (sqlite3_db_readonly(db_, "main") == 1) {  // SQLite fell back to reading a file it may not write
        code = SQLITE_READONLY;
        reason = "the file is read-only";
        return OpenResult::Failed;
    }
    // Opening happens before the first frame: it may wait for another program a while.
    sqlite3_busy_timeout(db_, 2000);

    // Must come straight after the failing call: the message and errno belong to the connection's
    // latest error.
    auto fail = [&](int failed) {
        code = failed;
        openErrno_ = sqlite3_system_errno(db_);
        reason = sqlite3_errmsg(db_);
        return IsUnreadableCode(failed) ? OpenResult::Unreadable : OpenResult::Failed;
    };
    auto prepare = [&](const char* sql, Statement& out) {
        sqlite3_stmt* s = nullptr;
        const int r = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
        // Also finalizes the statement held before, which is how stmt serves several queries in
        // turn.
        out.reset(s);
        return r;
    };

    // Durable once Save returns: WAL with a full sync at each commit.
    Statement stmt;
    if ((rc = prepare("PRAGMA journal_mode=WAL", stmt)) != SQLITE_OK) return fail(rc);
    if ((rc = sqlite3_step(stmt.get())) != SQLITE_ROW) return fail(rc);
    if ((rc = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return fail(rc);

    if ((rc = prepare("PRAGMA quick_check", stmt)) != SQLITE_OK) return fail(rc);
    rc = sqlite3_step(stmt.get());
    if (rc != SQLITE_ROW) return fail(rc);
    const auto* check = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
    // A sound file gives the single row "ok"; otherwise the first row already describes a problem
    // and is enough to reject the file.
    if (!check || std::string(check) != "ok") {
        reason = "integrity check failed: " + std::string(check ? check : "no result");
        return OpenResult::Unreadable;
    }

    // The value column has no declared type, so SQLite keeps integers, reals and text as they were
    // bound; the type column tells how to read them back.
    rc = sqlite3_exec(
        db_, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
        nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);

    if ((rc = prepare("PRAGMA table_info(prefs)", stmt)) != SQLITE_OK) return fail(rc);
    std::vector<std::string> columns;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 1));
        columns.emplace_back(name ? name : "");
    }
    if (rc != SQLITE_DONE) return fail(rc);
    // Compares names and order, so a table with an extra or reordered column is rejected too.
    // CREATE TABLE IF NOT EXISTS would have accepted any table called prefs.
    if (columns != std::vector<std::string>{"key", "type", "value"}) {
        reason = "table prefs does not have the columns key, type, value";
        return OpenResult::Unreadable;
    }

    stmt.reset();
    if (const OpenResult loaded = LoadValues(reason); loaded != OpenResult::Ok) {
        code = sqlite3_errcode(db_);
        return loaded;
    }

    // IMMEDIATE takes the write lock at the start, so a file in use by another program is noticed
    // before any row is changed.
    if ((rc = prepare("BEGIN IMMEDIATE", begin_)) != SQLITE_OK) return fail(rc);
    if ((rc = prepare("COMMIT", commit_)) != SQLITE_OK) return fail(rc);
    if ((rc = prepare("ROLLBACK", rollback_)) != SQLITE_OK) return fail(rc);
    // key is the primary key, so REPLACE overwrites the row of an existing key instead of adding a
    // second.
    if ((rc = prepare("INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", upsert_)) !=
        SQLITE_OK)
        return fail(rc);
    if ((rc = prepare("DELETE FROM prefs WHERE key = ?1", erase_)) != SQLITE_OK) return fail(rc);
    if ((rc = prepare("DELETE FROM prefs", eraseAll_)) != SQLITE_OK) return fail(rc);
    // Ends the 2000 ms wait used while opening; from now on a save waits for a lock for its own
    // limit.
    sqlite3_busy_timeout(db_, kSavePointBusyWaitMs);
    return OpenResult::Ok;
}

// Fills values_ from the table on the current connection. A row with odd contents is skipped by
// LoadRow, but an error while stepping fails the whole load, possibly with some rows already in
// values_.
SqlitePrefsStore::OpenResult SqlitePrefsStore::LoadValues(std::string& reason) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &raw, nullptr);
    Statement stmt(raw);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) LoadRow(stmt.get());
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    if (rc != SQLITE_OK) {
        reason = sqlite3_errmsg(db_);
        return IsUnreadableCode(rc) ? OpenResult::Unreadable : OpenResult::Failed;
    }
    values_.Save();  // loaded values are the committed state
    return OpenResult::Ok;
}

// Used when the file cannot be written. It makes up to two attempts, a plain read-only connection
// and then an immutable one, and accepts the first whose rows load.
SqlitePrefsStore::OpenResult SqlitePrefsStore::OpenReadOnly(std::string& reason) {
    values_ = MemoryPrefsStore();
    pending_.clear();
    clearAll_ = false;
    // A plain read-only open needs the write-ahead log's index file, which a read-only folder
    // cannot get; with no log left to read, the file alone holds everything (immutable).
    std::error_code ec;
    // A missing or empty log counts as no log.
    const bool logLeft = Exists(path_ + "-wal") && fs::file_size(path_ + "-wal", ec) > 0 && !ec;
    for (const bool immutable : {false, true}) {
        // An immutable connection ignores the log, so changes committed there but not yet copied
        // into the file would silently be missing.
        if (immutable && logLeft) break;
        // The previous attempt may have left a connection behind.
        Close();
        const std::string uri = "file:" + UriPath(path_) + (immutable ? "?immutable=1" : "");
        const int rc = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc != SQLITE_OK) {
            reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
            continue;
        }
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, 2000);
        // SQLite reads the file lazily, so a successful open proves little; loading the rows is
        // the real test.
        if (LoadValues(reason) == OpenResult::Ok) {
            readOnly_ = true;
            return OpenResult::Ok;
        }
    }
    return OpenResult::Failed;
}

bool SqlitePrefsStore::ReopenForWriting() {
    // Open and OpenReadOnly both reset these members, so the run's changes are set aside here and
    // put back whatever the outcome.
    MemoryPrefsStore values = values_;
    auto pending = pending_;
    const bool clearAll = clearAll_;
    Close();
    std::string reason;
    int code = SQLITE_OK;
    const bool opened = Open(reason, code) == OpenResult::Ok;
    if (!opened) {
        Close();
        // Gives up writing for now and returns to a reading connection; the values it loads are
        // replaced by the saved copy below.
        OpenReadOnly(reason);
    }
    // What the run changed stays, over whatever the file holds.
    values_ = std::move(values);
    pending_ = std::move(pending);
    clearAll_ = clearAll;
    // Stays set after a failure, so a later save point tries again. After a success Open has also
    // cleared readOnly_, which lets Save go on to write.
    if (opened) reopenAtSavePoint_ = false;
    return opened;
}

void SqlitePrefsStore::SetBusyWait(int milliseconds) {
    if (db_) sqlite3_busy_timeout(db_, milliseconds);
}

void SqlitePrefsStore::SetPageLimitForTests(int pages) {
    // The limit belongs to this connection and is lost when the store is reopened. SQLite does not
    // let it go below the file's present size.
    if (!db_) return;
    const std::string sql = "PRAGMA max_page_count=" + std::to_string(pages);
    sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
}

// Puts one row into values_ if its declared type, its stored type and its range agree. Any other
// row is logged and left in the file, because nothing is added to pending_ for it.
void SqlitePrefsStore::LoadRow(sqlite3_stmt* s) {
    auto text = [s](int column) {
        // Uses the byte count, so text with a zero byte inside is kept whole.
        return std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, column)),
                           static_cast<size_t>(sqlite3_column_bytes(s, column)));
    };
    if (sqlite3_column_type(s, 0) != SQLITE_TEXT) {
        Log::Warning("Prefs: skipped a row of {} whose key is not text", path_);
        return;
    }
    const std::string key = text(0);
    // A type that is not an integer becomes -1, which matches no PrefType and leads to the warning
    // at the end.
    const sqlite3_int64 type = sqlite3_column_type(s, 1) == SQLITE_INTEGER ? sqlite3_column_int64(s, 1) : -1;
    const int valueType = sqlite3_column_type(s, 2);
    if (type == TypeInt && valueType == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_column_int64(s, 2);
        // SQLite integers have 64 bits: 3000000000 is above INT_MAX (2147483647) and is skipped
        // rather than cut down to another number.
        if (v >= INT_MIN && v <= INT_MAX) {
            values_.Put(key, static_cast<int>(v));
            return;
        }
    } else if (type == TypeFloat && (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER)) {
        // A whole number stored by another writer is accepted as a float too, so 2 reads as 2.0.
        const double v = sqlite3_column_double(s, 2);
        // 1e39 is finite as a double but above FLT_MAX (about 3.4e38), so it has no finite float
        // to become.
        if (std::isfinite(v) && std::fabs(v) <= FLT_MAX) {
            values_.Put(key, static_cast<float>(v));
            return;
        }
    } else if (type == TypeString && (valueType == SQLITE_TEXT || valueType == SQLITE_BLOB)) {
        // Text written as raw bytes by another writer is still the text.
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(s, 2));
        // SQLite gives a null pointer for an empty blob, so "" stands in and the result is an
        // empty string.
        values_.Put(key, std::string(bytes ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(s, 2))));
        return;
    }
    Log::Warning("Prefs: skipped the unreadable value of key \"{}\" in {}", key, path_);
}

// Statements go before the connection, since sqlite3_close_v2 keeps a connection alive while any
// remain. Calling it again is harmless, and values_ and pending_ are left alone.
void SqlitePrefsStore::Close() {
    begin_.reset();
    commit_.reset();
    rollback_.reset();
    upsert_.reset();
    erase_.reset();
    eraseAll_.reset();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool SqlitePrefsStore::MoveAside(std::string& asidePath, std::string& error) const {
    const std::string base = path_ + ".corrupt-" + TimeStamp();
    auto taken = [](const std::string& p) {
        // The side names must be free as well, because rename replaces an existing file.
        if (Exists(p)) return true;
        for (const char* suffix : kCompanionSuffixes)
            if (Exists(p + suffix)) return true;
        return false;
    };
    asidePath = base;
    // Tries base, then base-1, base-2 and so on until a name and its side names are free.
    for (int counter = 1; taken(asidePath); ++counter) asidePath = base + "-" + std::to_string(counter);

    std::error_code ec;
    // The new name is in the same folder, so this renames in place and copies no data.
    fs::rename(path_, asidePath, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    // A journal left beside the old file belongs to it, never to the fresh store.
    for (const char* suffix : kCompanionSuffixes) {
        if (!Exists(path_ + suffix)) continue;
        fs::rename(path_ + suffix, asidePath + suffix, ec);
        if (ec) {
            error = "moved the file but not its " + std::string(suffix) + " file: " + ec.message();
            // The main file has moved by now, yet this counts as failure: a fresh store must not
            // start beside the old one's journal.
            return false;
        }
    }
    return true;
}

void SqlitePrefsStore::Put(const std::string& key, PrefValue value) {
    // An unchanged value queues nothing. pending_ holds one entry per key, so setting 1 and then 2
    // before a save writes just 2. values_ gets a copy first, which leaves value free to be moved.
    if (values_.Put(key, value)) pending_[key] = std::move(value);
}

void SqlitePrefsStore::SetFloat(const std::string& key, float value) {
    if (IsStorableFloat(key, value)) Put(key, value);
}

void SqlitePrefsStore::DeleteKey(const std::string& key) {
    // An empty optional in pending_ means "delete this row"; a later Put of the key replaces it. A
    // key that was not there queues nothing.
    if (values_.Erase(key)) pending_[key] = std::nullopt;
}

void SqlitePrefsStore::DeleteAll() {
    values_.DeleteAll();
    // Earlier changes no longer matter once the table is emptied. Changes made after this call
    // queue up again and are written after the wipe.
    pending_.clear();
    // Set even when values_ was empty: the wipe also removes rows that LoadRow had skipped.
    clearAll_ = true;
}

// Writes the queued changes, or returns with them still queued when there is no connection, no
// room or no permission to write.
void SqlitePrefsStore::Save() {
    if (!IsDirty()) return;
    if (!db_) {
        if (!saveErrorLogged_)
            Log::Error("Prefs: nothing is saved this run: store {} could not be opened", path_);
        saveErrorLogged_ = true;
        return;
    }
    // Must come before the readOnly_ test, because a successful reopening is what clears that
    // flag.
    if (reopenAtSavePoint_ && !ReopenForWriting()) {
        heldForSavePoint_ = true;
        return;  // still no room: said once already
    }
    if (readOnly_) return;  // said once when the store was opened
    std::string error;
    int systemErrno = 0;
    const int rc = WritePending(error, systemErrno);
    if (rc != SQLITE_OK) {
        // SQLite rolls back by itself after some errors, and a failed BEGIN opens no transaction;
        // a ROLLBACK is sent only while one is still open.
        if (!sqlite3_get_autocommit(db_)) {
            sqlite3_step(rollback_.get());
            sqlite3_reset(rollback_.get());
        }
        // Makes Prefs::SaveIfDirty pass over this store, so a failing save is not repeated every
        // frame.
        heldForSavePoint_ = true;
        ReportSaveError(rc, systemErrno, error);
        return;
    }
    // Cleared only after the commit succeeded; earlier, a failure would lose the changes.
    pending_.clear();
    clearAll_ = false;
    values_.Save();
    heldForSavePoint_ = false;
    // Logged only if a failure was reported before, so the log shows that the trouble ended.
    if (saveErrorLogged_) Log::Info("Prefs: {} saved again", path_);
    saveErrorLogged_ = false;
}

// Runs the whole transaction and returns the first error, or SQLITE_OK. On an error it may leave
// the transaction open, and Save rolls it back.
int SqlitePrefsStore::WritePending(std::string& error, int& systemErrno) {
    int failed = SQLITE_OK;
    auto run = [&](sqlite3_stmt* s) {
        const int rc = sqlite3_step(s);
        if (rc != SQLITE_DONE) {
            failed = rc;
            // Read before the reset below, while the failed step is still the connection's latest
            // call.
            error = sqlite3_errmsg(db_);
            systemErrno = sqlite3_system_errno(db_);
        }
        // A statement must be reset before it can be bound and run again, and this is done after
        // failures too.
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return rc == SQLITE_DONE;
    };
    if (!run(begin_.get())) return failed;
    // The wipe comes before the queued rows; the other way round it would delete the values just
    // written.
    if (clearAll_ && !run(eraseAll_.get())) return failed;
    for (const auto& [key, value] : pending_) {
        if (!value) {
            // SQLITE_STATIC makes no copy of the key: pending_ does not change during the loop,
            // and run drops the binding right after the step.
            sqlite3_bind_text(erase_.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (!run(erase_.get())) return failed;
            continue;
        }
        sqlite3_stmt* s = upsert_.get();
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (const int* i = std::get_if<int>(&*value)) {
            sqlite3_bind_int(s, 2, TypeInt);
            sqlite3_bind_int(s, 3, *i);
        } else if (const float* f = std::get_if<float>(&*value)) {
            sqlite3_bind_int(s, 2, TypeFloat);
            // Every float fits a double exactly, so LoadRow's cast gives back the same float.
            sqlite3_bind_double(s, 3, *f);
        } else {
            const std::string& text = std::get<std::string>(*value);
            sqlite3_bind_int(s, 2, TypeString);
            sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
        if (!run(s)) return failed;
    }
    // A failing commit sets failed inside run, so the return below reports it as well.
    run(commit_.get());
    return failed;
}

void SqlitePrefsStore::ReportSaveError(int code, int systemErrno, const std::string& what) {
    // One message per stretch of failures: the flag stays set until a save succeeds, so repeated
    // save points do not fill the log.
    if (saveErrorLogged_) return;
    saveErrorLogged_ = true;
    if (IsBusyCode(code))
        Log::Error("Prefs: store {} is in use by another program; changes are kept in memory and saved at the "
                   "next save point",
                   path_);
    else if ((code & 0xff) == SQLITE_FULL || systemErrno == ENOSPC)
        Log::Error("Prefs: saving {} failed: disk full; changes are kept in memory and saved at the next save point",
                   path_);
    else
        Log::Error("Prefs: saving {} failed ({}); changes are kept in memory and tried again at the next save point",
                   path_, what);
}

}  // namespace engine
