/*
 * Runs SQL on one libpq connection and turns its text results into SqlValue rows. Run looks up or
 * creates the prepared statement through Prepared, which translates the caller's SQL to the
 * PostgreSQL form, then sends the parameters as text and reads each cell back through Column.
 * Control skips the statement cache. Failed commands of both paths end in ThrowFor, which picks
 * the exception type from the SQLSTATE so that callers can tell a retry from a real failure.
 */
#include "server/core/storage/detail/PostgresConnection.h"

#include <cstdlib>
#include <cstring>
#include <libpq-fe.h>
#include <memory>

#include "server/core/storage/PostgresDialect.h"

namespace tindra::server::detail {
namespace {

// Type ids from the server's catalogue (pg_type), fixed since long.
constexpr Oid kBool = 16, kInt8 = 20, kInt2 = 21, kInt4 = 23, kFloat4 = 700, kFloat8 = 701, kNumeric = 1700;

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// Results arrive in text format, so the column's type id decides how the text is parsed. Types not
// listed come back as their text unchanged.
SqlValue Column(PGresult* result, int row, int column) {
    if (PQgetisnull(result, row, column)) return SqlValue();
    const char* text = PQgetvalue(result, row, column);
    switch (PQftype(result, column)) {
        case kBool:
            // The text form of a boolean is "t" or "f"; it becomes 1 or 0, as there is no boolean
            // value here.
            return SqlValue(text[0] == 't' ? 1 : 0);
        case kInt2:
        case kInt4:
        case kInt8:
            return SqlValue(static_cast<std::int64_t>(std::strtoll(text, nullptr, 10)));
        case kNumeric:  // SUM of integers: whole unless it has a fraction
            // "12" becomes the integer 12, while "12.5" and also "12.0" become doubles.
            if (std::strchr(text, '.') == nullptr)
                return SqlValue(static_cast<std::int64_t>(std::strtoll(text, nullptr, 10)));
            return SqlValue(std::strtod(text, nullptr));
        case kFloat4:
        case kFloat8:
            return SqlValue(std::strtod(text, nullptr));
        default:
            return SqlValue(std::string(text, PQgetlength(result, row, column)));
    }
}

// The value must not be null: the last line expects a string when it is neither integer nor
// double, and std::get throws otherwise. Run handles nulls before it calls this.
std::string ParamText(const SqlValue& value) {
    const SqlValue::Variant& variant = value.Value();
    if (const auto* number = std::get_if<std::int64_t>(&variant)) return std::to_string(*number);
    if (const auto* real = std::get_if<double>(&variant)) {
        char text[32];
        // 17 significant digits are enough for a double to read back as exactly the same value.
        // The longest such text, with sign and exponent, fits in 32 bytes.
        std::snprintf(text, sizeof(text), "%.17g", *real);
        return text;
    }
    return std::get<std::string>(variant);
}

[[noreturn]] void ThrowFor(PGresult* result, PGconn* conn, std::string_view what, std::string_view sql) {
    // libpq can return no result at all, for example when it runs out of memory. The code then
    // stays empty and the error ends as a plain StorageError.
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const std::string code = state ? state : "";
    const std::string message =
        std::string(what) + " (" + code + " " + PQerrorMessage(conn) + "): " + std::string(sql);
    // 40001 is a serialization failure and 40P01 a detected deadlock; both mean that the whole
    // transaction may be run again. 25006 is a write in a read-only transaction.
    if (code == "40001" || code == "40P01") throw SerializationFailure(message);
    if (code == "25006") throw WriteInReadTransaction();
    throw StorageError(message);
}

}  // namespace

PostgresConnection::PostgresConnection(const std::string& uri) : m_Conn(PQconnectdb(uri.c_str())) {
    if (m_Conn == nullptr || PQstatus(m_Conn) != CONNECTION_OK) {
        // The message is copied before PQfinish frees the connection that owns it. PQfinish is
        // needed after a failed connect too, because libpq still hands out an object then.
        std::string message = m_Conn ? PQerrorMessage(m_Conn) : "out of memory";
        PQfinish(m_Conn);
        m_Conn = nullptr;
        // The URI may hold a password, so only the server's answer is told.
        throw StorageError("cannot connect to PostgreSQL: " + message);
    }
    Control("SET client_min_messages = warning");
}

PostgresConnection::~PostgresConnection() {
    PQfinish(m_Conn);
}

bool PostgresConnection::Healthy() const {
    // Reads the state libpq last saw and asks the server nothing, so a lost connection shows only
    // after a call on it has failed.
    return PQstatus(m_Conn) == CONNECTION_OK;
}

void PostgresConnection::Control(const char* command) {
    Result result(PQexec(m_Conn, command), &PQclear);
    // Only commands without a result set pass; a SELECT would answer PGRES_TUPLES_OK and be thrown
    // as a failure.
    if (PQresultStatus(result.get()) != PGRES_COMMAND_OK) ThrowFor(result.get(), m_Conn, "failed", command);
}

const std::string& PostgresConnection::Prepared(std::string_view sql) {
    auto found = m_Statements.find(sql);
    if (found != m_Statements.end()) return found->second;
    // Names count up with the cache: the first statement is "s1", the second "s2". This stays
    // unique because entries are never erased. A failed prepare adds no entry, so its name is used
    // again.
    std::string name = std::to_string(m_Statements.size() + 1);
    name.insert(0, 1, 's');
    const std::string text = ToPostgresSql(sql);
    Result result(PQprepare(m_Conn, name.c_str(), text.c_str(), 0, nullptr), &PQclear);
    if (PQresultStatus(result.get()) != PGRES_COMMAND_OK)
        ThrowFor(result.get(), m_Conn, "prepare failed", sql);
    // The returned reference stays valid when the map grows, since rehashing an unordered_map does
    // not move its elements.
    return m_Statements.emplace(std::string(sql), std::move(name)).first->second;
}

std::int64_t PostgresConnection::Run(std::string_view sql, const SqlParams& params,
                                     std::vector<SqlRow>* rows) {
    const std::string& name = Prepared(sql);
    std::vector<std::string> texts;
    std::vector<const char*> values;
    texts.reserve(params.size());
    // All texts are built before a pointer into them is taken, because a growing vector would move
    // the strings. A null gets an empty placeholder to keep both vectors at the same index; the
    // null pointer below is what makes it SQL NULL.
    for (const SqlValue& param : params) texts.push_back(param.IsNull() ? std::string() : ParamText(param));
    for (std::size_t i = 0; i < params.size(); ++i)
        values.push_back(params[i].IsNull() ? nullptr : texts[i].c_str());
    Result result(PQexecPrepared(m_Conn, name.c_str(), static_cast<int>(values.size()), values.data(),
                                 nullptr, nullptr, 0),
                  &PQclear);
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        ThrowFor(result.get(), m_Conn, "statement failed", sql);
    if (rows != nullptr && status == PGRES_TUPLES_OK) {
        const int rowCount = PQntuples(result.get());
        const int columns = PQnfields(result.get());
        for (int row = 0; row < rowCount; ++row) {
            std::vector<SqlValue> rowValues;
            rowValues.reserve(columns);
            for (int column = 0; column < columns; ++column)
                rowValues.push_back(Column(result.get(), row, column));
            rows->emplace_back(std::move(rowValues));
        }
    }
    // PQcmdTuples gives the count as text: "3" after an INSERT of three rows, the number of rows
    // returned after a SELECT, and an empty text for commands without a count, which becomes 0.
    const char* changed = PQcmdTuples(result.get());
    return changed[0] != '\0' ? std::strtoll(changed, nullptr, 10) : 0;
}

}  // namespace tindra::server::detail
