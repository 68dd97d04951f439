#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "server/core/storage/SqlValue.h"
#include "server/core/storage/StorageError.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tindra::server::detail {

/// Whether a connection writes (the one writer, which also sets the file up) or only reads.
enum class ConnectionRole { Writer, Reader };

/// One SQLite connection with a cache of prepared statements keyed by their text. Not thread-safe: the
/// owner serialises all calls.
class SqliteConnection {
public:
    /// Opens or creates the database file and sets a busy timeout and foreign keys; the writer also sets
    /// WAL. A reader's statements that would write throw WriteInReadTransaction. Throws StorageError when
    /// it cannot open.
    SqliteConnection(const std::string& path, ConnectionRole role);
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

    // Looked up by the caller's view of the text, so a lookup builds no string.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    sqlite3* m_Db = nullptr;
    ConnectionRole m_Role;
    std::unordered_map<std::string, sqlite3_stmt*, TextHash, std::equal_to<>> m_Statements;
};

}  // namespace tindra::server::detail
