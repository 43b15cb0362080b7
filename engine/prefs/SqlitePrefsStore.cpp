#include "engine/prefs/SqlitePrefsStore.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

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

enum PrefType { TypeInt = 0, TypeFloat = 1, TypeString = 2 };

// Results that mean the file's contents are not a readable store (as opposed to a lock,
// a permission problem or a full disk, which leave the file alone).
bool IsUnreadableCode(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

const char* const kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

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
    if (!in) return false;
    static constexpr char kHeader[16] = "SQLite format 3";  // with its terminating zero
    char head[16] = {};
    in.read(head, sizeof head);
    const std::streamsize got = in.gcount();
    return got > 0 && (got < 16 || std::memcmp(head, kHeader, 16) != 0);
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

}  // namespace

void SqlitePrefsStore::StatementDeleter::operator()(sqlite3_stmt* s) const {
    sqlite3_finalize(s);
}

SqlitePrefsStore::SqlitePrefsStore(std::string path) : path_(std::move(path)) {
    OpenOrRecover();
}

SqlitePrefsStore::~SqlitePrefsStore() {
    Close();
}

void SqlitePrefsStore::OpenOrRecover() {
    const fs::path parent = fs::path(path_).parent_path();
    if (!parent.empty()) {
        std::error_code ec;
        fs::create_directories(parent, ec);
        if (ec) Log::Error("Prefs: cannot create folder {} for the store: {}", parent.string(), ec.message());
    }

    std::string reason;
    OpenResult result = Open(reason);
    if (result == OpenResult::Unreadable) {
        Close();
        std::string aside, moveError;
        if (!MoveAside(aside, moveError)) {
            Log::Error(
                "Prefs: store {} could not be read ({}) and could not be moved aside ({}); "
                "values are kept in memory only",
                path_, reason, moveError);
            return;
        }
        std::string freshReason;
        result = Open(freshReason);
        if (result == OpenResult::Ok) {
            Log::Error("Prefs: store {} could not be read ({}); moved it to {} and started a fresh store",
                       path_, reason, aside);
            return;
        }
        reason = "moved the unreadable store to " + aside + "; then: " + freshReason;
    }
    if (result != OpenResult::Ok) {
        Close();
        Log::Error("Prefs: cannot open store {} ({}); values are kept in memory only", path_, reason);
    }
}

SqlitePrefsStore::OpenResult SqlitePrefsStore::Open(std::string& reason) {
    values_ = MemoryPrefsStore();
    pending_.clear();
    clearAll_ = false;
    if (HasForeignHeader(path_)) {
        reason = "file is not a database";
        return OpenResult::Unreadable;
    }

    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return IsUnreadableCode(rc) ? OpenResult::Unreadable : OpenResult::Failed;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);

    auto fail = [&](int code) {
        reason = sqlite3_errmsg(db_);
        return IsUnreadableCode(code) ? OpenResult::Unreadable : OpenResult::Failed;
    };
    auto prepare = [&](const char* sql, Statement& out) {
        sqlite3_stmt* s = nullptr;
        const int r = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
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
    if (!check || std::string(check) != "ok") {
        reason = "integrity check failed: " + std::string(check ? check : "no result");
        return OpenResult::Unreadable;
    }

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
    if (columns != std::vector<std::string>{"key", "type", "value"}) {
        reason = "table prefs does not have the columns key, type, value";
        return OpenResult::Unreadable;
    }

    if ((rc = prepare("SELECT key, type, value FROM prefs", stmt)) != SQLITE_OK) return fail(rc);
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) LoadRow(stmt.get());
    if (rc != SQLITE_DONE) return fail(rc);
    stmt.reset();
    values_.Save();  // loaded values are the committed state

    if ((rc = prepare("BEGIN IMMEDIATE", begin_)) != SQLITE_OK) return fail(rc);
    if ((rc = prepare("COMMIT", commit_)) != SQLITE_OK) return fail(rc);
    if ((rc = prepare("ROLLBACK", rollback_)) != SQLITE_OK) return fail(rc);
    if ((rc = prepare("INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", upsert_)) !=
        SQLITE_OK)
        return fail(rc);
    if ((rc = prepare("DELETE FROM prefs WHERE key = ?1", erase_)) != SQLITE_OK) return fail(rc);
    if ((rc = prepare("DELETE FROM prefs", eraseAll_)) != SQLITE_OK) return fail(rc);
    return OpenResult::Ok;
}

void SqlitePrefsStore::LoadRow(sqlite3_stmt* s) {
    auto text = [s](int column) {
        return std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, column)),
                           static_cast<size_t>(sqlite3_column_bytes(s, column)));
    };
    if (sqlite3_column_type(s, 0) != SQLITE_TEXT) {
        Log::Warning("Prefs: skipped a row of {} whose key is not text", path_);
        return;
    }
    const std::string key = text(0);
    const sqlite3_int64 type = sqlite3_column_type(s, 1) == SQLITE_INTEGER ? sqlite3_column_int64(s, 1) : -1;
    const int valueType = sqlite3_column_type(s, 2);
    if (type == TypeInt && valueType == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_column_int64(s, 2);
        if (v >= INT_MIN && v <= INT_MAX) {
            values_.Put(key, static_cast<int>(v));
            return;
        }
    } else if (type == TypeFloat && (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER)) {
        const double v = sqlite3_column_double(s, 2);
        if (std::isfinite(v) && std::fabs(v) <= FLT_MAX) {
            values_.Put(key, static_cast<float>(v));
            return;
        }
    } else if (type == TypeString && valueType == SQLITE_TEXT) {
        values_.Put(key, text(2));
        return;
    }
    Log::Warning("Prefs: skipped the unreadable value of key \"{}\" in {}", key, path_);
}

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
        if (Exists(p)) return true;
        for (const char* suffix : kCompanionSuffixes)
            if (Exists(p + suffix)) return true;
        return false;
    };
    asidePath = base;
    for (int counter = 1; taken(asidePath); ++counter) asidePath = base + "-" + std::to_string(counter);

    std::error_code ec;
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
            return false;
        }
    }
    return true;
}

void SqlitePrefsStore::Put(const std::string& key, PrefValue value) {
    if (values_.Put(key, value)) pending_[key] = std::move(value);
}

void SqlitePrefsStore::SetFloat(const std::string& key, float value) {
    if (IsStorableFloat(key, value)) Put(key, value);
}

void SqlitePrefsStore::DeleteKey(const std::string& key) {
    if (values_.Erase(key)) pending_[key] = std::nullopt;
}

void SqlitePrefsStore::DeleteAll() {
    values_.DeleteAll();
    pending_.clear();
    clearAll_ = true;
}

void SqlitePrefsStore::Save() {
    if (!IsDirty()) return;
    if (!db_) {
        ReportSaveError("the store file is not open");
        return;
    }
    const std::string error = WritePending();
    if (!error.empty()) {
        if (!sqlite3_get_autocommit(db_)) {
            sqlite3_step(rollback_.get());
            sqlite3_reset(rollback_.get());
        }
        ReportSaveError(error);
        return;
    }
    pending_.clear();
    clearAll_ = false;
    values_.Save();
    saveErrorLogged_ = false;
}

std::string SqlitePrefsStore::WritePending() {
    std::string error;
    auto run = [&](sqlite3_stmt* s) {
        const bool done = sqlite3_step(s) == SQLITE_DONE;
        if (!done) error = sqlite3_errmsg(db_);
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return done;
    };
    if (!run(begin_.get())) return error;
    if (clearAll_ && !run(eraseAll_.get())) return error;
    for (const auto& [key, value] : pending_) {
        if (!value) {
            sqlite3_bind_text(erase_.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (!run(erase_.get())) return error;
            continue;
        }
        sqlite3_stmt* s = upsert_.get();
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (const int* i = std::get_if<int>(&*value)) {
            sqlite3_bind_int(s, 2, TypeInt);
            sqlite3_bind_int(s, 3, *i);
        } else if (const float* f = std::get_if<float>(&*value)) {
            sqlite3_bind_int(s, 2, TypeFloat);
            sqlite3_bind_double(s, 3, *f);
        } else {
            const std::string& text = std::get<std::string>(*value);
            sqlite3_bind_int(s, 2, TypeString);
            sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
        if (!run(s)) return error;
    }
    run(commit_.get());
    return error;
}

void SqlitePrefsStore::ReportSaveError(const std::string& what) {
    if (saveErrorLogged_) return;
    saveErrorLogged_ = true;
    Log::Error("Prefs: saving {} failed ({}); changes are kept in memory and saved again later", path_, what);
}

}  // namespace engine
