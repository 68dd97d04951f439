#pragma once

#include <filesystem>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::detail {

// Out of line so that users of the store need not see sqlite3.h.
struct SqliteCloser {
    void operator()(sqlite3* db) const;
};
struct SqliteFinalizer {
    void operator()(sqlite3_stmt* statement) const;
};
using SqliteDatabase = std::unique_ptr<sqlite3, SqliteCloser>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteFinalizer>;

/// Resets a statement and clears its bindings when the scope ends, so no read lock or bound text
/// outlives the call that used it.
class StatementScope {
public:
    explicit StatementScope(sqlite3_stmt* statement) : m_Statement(statement) {}
    ~StatementScope();
    StatementScope(const StatementScope&) = delete;
    StatementScope& operator=(const StatementScope&) = delete;

private:
    sqlite3_stmt* m_Statement;
};

/// Result of opening a store file: the connection, or why it failed.
struct SqliteOpenResult {
    enum class Status { Ok, Corrupt, Failed };
    Status status = Status::Failed;
    SqliteDatabase db;
    std::string message;
};

/// Opens (creating if missing) the key/value database at `path` in WAL mode with full sync, checks its
/// structure and creates the schema. ":memory:" opens a private in-memory database.
SqliteOpenResult OpenKeyValueDatabase(const std::string& path);

/// Renames a corrupt database and its write-ahead log to "<path>.corrupt-<UTC timestamp>" (the log gets
/// a "-wal" suffix) and drops its shared-memory index. Returns the new main file path, or empty on failure.
std::filesystem::path MoveCorruptDatabaseAside(const std::filesystem::path& path, std::string& error);

}  // namespace engine::detail
