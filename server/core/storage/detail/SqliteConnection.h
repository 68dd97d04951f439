#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "server/core/storage/SqlValue.h"
#include "server/core/storage/StorageError.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tindra::server::detail {

/// One SQLite connection with a cache of prepared statements keyed by their text. Not thread-safe: the
/// owner serialises all calls.
class SqliteConnection {
public:
    /// Opens or creates the database (":memory:" for a private in-memory one) and sets WAL, a busy timeout
    /// and foreign keys. Throws StorageError when it cannot.
    explicit SqliteConnection(const std::string& path);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    /// Runs one statement with its parameters bound; appends its rows to `rows` when given. Returns the
    /// number of rows changed. Throws StorageError naming the statement on any failure.
    std::int64_t Run(std::string_view sql, const SqlParams& params, std::vector<SqlRow>* rows);
    std::int64_t LastInsertId() const;

private:
    sqlite3_stmt* Prepared(std::string_view sql);
    StorageError Error(std::string_view what, std::string_view sql) const;

    sqlite3* m_Db = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> m_Statements;
};

}  // namespace tindra::server::detail
