// Preference store kept in an SQLite file. Values live in memory; Save() writes the changes
// since the last save in one transaction, so a crash leaves the previously committed state.
// A file that cannot be read is moved aside ("<path>.corrupt-<time>") and a fresh store starts.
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
    nlohmann::json Dump() const override { return values_.Dump(); }

    const std::string& Path() const { return path_; }
    // False when the file could not be opened at all: values then live in memory only.
    bool IsPersistent() const { return db_ != nullptr; }

private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* s) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;
    enum class OpenResult { Ok, Unreadable, Failed };

    OpenResult Open(std::string& reason);
    void Close();
    void OpenOrRecover();
    bool MoveAside(std::string& asidePath, std::string& error) const;
    void Put(const std::string& key, PrefValue value);
    void LoadRow(sqlite3_stmt* row);
    std::string WritePending();  // empty on success, else the database's error
    void ReportSaveError(const std::string& what);

    std::string path_;
    sqlite3* db_ = nullptr;
    Statement begin_, commit_, rollback_, upsert_, erase_, eraseAll_;
    MemoryPrefsStore values_;
    std::map<std::string, std::optional<PrefValue>> pending_;  // nullopt: deleted
    bool clearAll_ = false;
    bool saveErrorLogged_ = false;
};

}  // namespace engine
