#include "server/core/storage/detail/SqliteConnection.h"

#include <cctype>
#include <sqlite3.h>

#include "server/core/storage/StorageError.h"

namespace tindra::server::detail {
namespace {

constexpr int kBusyTimeoutMs = 5000;

// Tells whether what follows the first statement is only whitespace and semicolons. "SELECT 1; "
// passes, "SELECT 1; SELECT 2" does not, and neither does a trailing SQL comment.
bool IsBlank(const char* text) {
    for (; *text != '\0'; ++text) {
        if (!std::isspace(static_cast<unsigned char>(*text)) && *text != ';') return false;
    }
    return true;
}

void Bind(sqlite3_stmt* statement, int index, const SqlValue& value) {
    const SqlValue::Variant& variant = value.Value();
    if (const auto* number = std::get_if<std::int64_t>(&variant)) {
        sqlite3_bind_int64(statement, index, *number);
    } else if (const auto* real = std::get_if<double>(&variant)) {
        sqlite3_bind_double(statement, index, *real);
    } else if (const auto* text = std::get_if<std::string>(&variant)) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so the value need not outlive this call.
        // The explicit length keeps any zero bytes inside the text.
        sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
    } else {
        sqlite3_bind_null(statement, index);
    }
}

SqlValue Column(sqlite3_stmt* statement, int index) {
    switch (sqlite3_column_type(statement, index)) {
        case SQLITE_INTEGER:
            return SqlValue(static_cast<std::int64_t>(sqlite3_column_int64(statement, index)));
        case SQLITE_FLOAT:
            return SqlValue(sqlite3_column_double(statement, index));
        case SQLITE_NULL:
            return SqlValue();
        default: {
            // Text and blobs both end here. The text is fetched first because that call may
            // convert the value, and sqlite3_column_bytes then gives the length of the converted
            // form. An empty blob gives a null pointer.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
            return SqlValue(std::string(text ? text : "", sqlite3_column_bytes(statement, index)));
        }
    }
}

}  // namespace

SqliteConnection::SqliteConnection(const std::string& path, ConnectionRole role) : m_Role(role) {
    // NOMUTEX turns off SQLite's own lock on the connection, so two threads must never use it at
    // the same time.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &m_Db, flags, nullptr) != SQLITE_OK) {
        // SQLite usually leaves a handle even when the open fails. It carries the error text,
        // which is copied before the close frees it; closing a null handle does nothing.
        std::string message = m_Db ? sqlite3_errmsg(m_Db) : "out of memory";
        sqlite3_close(m_Db);
        m_Db = nullptr;
        throw StorageError("cannot open database " + path + ": " + message);
    }
    sqlite3_busy_timeout(m_Db, kBusyTimeoutMs);
    sqlite3_extended_result_codes(m_Db, 1);
    // Readers change nothing, so only the writer needs these. WAL lets readers (connections of this
    // process or another) read while the writer writes.
    if (role == ConnectionRole::Reader) return;
    // WAL mode is stored in the database file, so readers opened later find it there. The other
    // two settings last only as long as this connection.
    Run("PRAGMA journal_mode=WAL", {}, nullptr);
    Run("PRAGMA synchronous=NORMAL", {}, nullptr);
    Run("PRAGMA foreign_keys=ON", {}, nullptr);
}

SqliteConnection::~SqliteConnection() {
    // Statements go first: sqlite3_close refuses to close a handle that still has unfinalized
    // ones.
    for (auto& [sql, statement] : m_Statements) sqlite3_finalize(statement);
    sqlite3_close(m_Db);
}

sqlite3_stmt* SqliteConnection::Prepared(std::string_view sql) {
    auto found = m_Statements.find(sql);
    if (found != m_Statements.end()) return found->second;
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v3(m_Db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                           &statement, &tail) != SQLITE_OK) {
        throw Error("prepare failed", sql);
    }
    // SQLite compiles only the first statement and points tail at the rest, which would otherwise
    // be dropped without notice. The statement is null when the text holds nothing but blanks or
    // comments.
    if (statement == nullptr || (tail != nullptr && tail < sql.data() + sql.size() && !IsBlank(tail))) {
        sqlite3_finalize(statement);
        throw StorageError("one statement per call: " + std::string(sql));
    }
    m_Statements.emplace(std::string(sql), statement);
    return statement;
}

std::int64_t SqliteConnection::Run(std::string_view sql, const SqlParams& params, std::vector<SqlRow>* rows) {
    sqlite3_stmt* statement = Prepared(sql);
    // BEGIN, COMMIT and ROLLBACK count as read-only, so a reader still opens and ends its transactions.
    if (m_Role == ConnectionRole::Reader && !sqlite3_stmt_readonly(statement)) throw WriteInReadTransaction();
    // A reset keeps the old bindings, so they are cleared separately. Resetting first also covers
    // a run that was left halfway by an exception while rows were collected.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    // SQLite would treat a parameter left unbound as NULL, so a wrong count is refused before
    // anything runs.
    if (static_cast<int>(params.size()) != sqlite3_bind_parameter_count(statement)) {
        throw StorageError("statement takes " + std::to_string(sqlite3_bind_parameter_count(statement)) +
                           " parameters, got " + std::to_string(params.size()) + ": " + std::string(sql));
    }
    for (std::size_t index = 0; index < params.size(); ++index) {
        // SQLite numbers parameters from 1: params[0] goes to index 1.
        Bind(statement, static_cast<int>(index + 1), params[index]);
    }
    int columns = sqlite3_column_count(statement);
    int result = SQLITE_OK;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        // Without a place for rows the statement is still stepped to its end, because stopping
        // early would leave its work unfinished.
        if (rows == nullptr) continue;
        std::vector<SqlValue> values;
        values.reserve(columns);
        for (int column = 0; column < columns; ++column) values.push_back(Column(statement, column));
        rows->emplace_back(std::move(values));
    }
    if (result != SQLITE_DONE) {
        // The error is built before the reset, since sqlite3_errmsg describes the latest call on
        // the connection.
        StorageError error = Error("statement failed", sql);
        sqlite3_reset(statement);
        throw error;
    }
    // SQLite updates this count only for INSERT, UPDATE and DELETE. After a SELECT or BEGIN it
    // still holds the number of an earlier write, so use it only after a statement that changes
    // rows.
    std::int64_t changed = sqlite3_changes64(m_Db);
    // The reset ends the statement's read; a statement left open could keep its snapshot alive.
    sqlite3_reset(statement);
    return changed;
}

std::int64_t SqliteConnection::LastInsertId() const {
    return sqlite3_last_insert_rowid(m_Db);
}

StorageError SqliteConnection::Error(std::string_view what, std::string_view sql) const {
    return StorageError(std::string(what) + " (" + sqlite3_errmsg(m_Db) + "): " + std::string(sql));
}

}  // namespace tindra::server::detail
