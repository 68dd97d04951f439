#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "server/core/storage/SqlValue.h"
#include "server/core/storage/StorageError.h"

struct pg_conn;

namespace tindra::server::detail {

/// One libpq connection with its statements prepared once each, keyed by the caller's text. Not
/// thread-safe: the pool hands it to one transaction at a time.
class PostgresConnection {
public:
    /// Connects with a libpq connection URI. Throws StorageError when it cannot.
    explicit PostgresConnection(const std::string& uri);
    ~PostgresConnection();
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    /// Runs one statement (written with `?` placeholders) as a prepared statement; appends its rows to
    /// `rows` when given; the number of rows it changed. Throws SerializationFailure when the database
    /// refused it to keep transactions apart, WriteInReadTransaction for a write in a read-only
    /// transaction, StorageError for anything else.
    std::int64_t Run(std::string_view sql, const SqlParams& params, std::vector<SqlRow>* rows);
    /// Runs transaction control text (BEGIN, COMMIT, ROLLBACK) without preparing it.
    void Control(const char* command);
    /// False once the server went away; the pool then opens a new connection.
    bool Healthy() const;

private:
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    const std::string& Prepared(std::string_view sql);

    pg_conn* m_Conn = nullptr;
    std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> m_Statements;  // text -> name
};

}  // namespace tindra::server::detail
