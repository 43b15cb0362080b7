// Preference store kept in an SQLite file. Values live in memory; Save() writes the changes
// since the last save in one transaction, so a crash leaves the previously committed state.
// A file that cannot be read is moved aside ("<path>.corrupt-<time>") and a fresh store starts.
// A file that may be read but not written (read-only folder or file) is opened read-only:
// the stored values show, nothing is saved, and one line says so. A save that fails (another
// program holds the write lock, a full disk) waits only a few milliseconds, keeps the
// changes in memory and is tried again at the next save point.
#pragma once

#include "engine/prefs/MemoryPrefsStore.h"

#include <map>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePrefsStore : public PrefsStore {
public:
    explicit SqlitePrefsStore(std::string path);
    ~SqlitePrefsStore() override;  // unsaved changes are dropped
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    std::optional<int> GetInt(const std::string& key) const override { return values_.GetInt(key); }
    std::optional<float> GetFloat(const std::string& key) const override { return values_.GetFloat(key); }
    std::optional<std::string> GetString(const std::string& key) const override {
        return values_.GetString(key);
    }
    void SetInt(const std::string& key, int value) override { Put(key, value); }
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override { Put(key, value); }
    bool HasKey(const std::string& key) const override { return values_.HasKey(key); }
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    void Save() override;
    bool IsDirty() const override { return clearAll_ || !pending_.empty(); }
    bool IsHeldForSavePoint() const override { return heldForSavePoint_; }
    nlohmann::json Dump() const override { return values_.Dump(); }
    std::vector<std::string> Keys(const std::string& prefix = {}) const override {
        return values_.Keys(prefix);
    }

    const std::string& Path() const { return path_; }
    // False when the file could not be opened at all: values then live in memory only.
    bool IsPersistent() const { return db_ != nullptr; }
    // The file was opened for reading only: nothing is saved.
    bool IsReadOnly() const { return readOnly_; }
    // How long a save waits for another program's write lock (default: a few milliseconds,
    // so that a save point never stalls a frame; the last save before exit may wait longer).
    void SetBusyWait(int milliseconds);
    static constexpr int kSavePointBusyWaitMs = 4;
    // Caps the file at this many pages, as a full disk would (tests).
    void SetPageLimitForTests(int pages);

private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* s) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;
    enum class OpenResult { Ok, Unreadable, Failed };

    OpenResult Open(std::string& reason, int& code);
    OpenResult OpenReadOnly(std::string& reason);
    OpenResult LoadValues(std::string& reason);
    bool ReopenForWriting();  // after a full disk at open; keeps the values in memory
    void Close();
    void OpenOrRecover();
    bool MoveAside(std::string& asidePath, std::string& error) const;
    void Put(const std::string& key, PrefValue value);
    void LoadRow(sqlite3_stmt* row);
    int WritePending(std::string& error, int& systemErrno);  // SQLITE_OK or the failing result
    void ReportSaveError(int code, int systemErrno, const std::string& what);

    std::string path_;
    sqlite3* db_ = nullptr;
    Statement begin_, commit_, rollback_, upsert_, erase_, eraseAll_;
    MemoryPrefsStore values_;
    std::map<std::string, std::optional<PrefValue>> pending_;  // nullopt: deleted
    bool clearAll_ = false;
    bool readOnly_ = false;
    bool reopenAtSavePoint_ = false;
    int openErrno_ = 0;
    bool heldForSavePoint_ = false;
    bool saveErrorLogged_ = false;
};

}  // namespace engine
