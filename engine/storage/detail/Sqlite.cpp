#include "engine/storage/detail/Sqlite.h"

#include <sqlite3.h>

#include "engine/storage/PrivateFile.h"
#include "engine/storage/detail/MoveAside.h"

namespace engine::detail {

void SqliteCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}
void SqliteFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

StatementScope::~StatementScope() {
    sqlite3_reset(m_Statement);
    sqlite3_clear_bindings(m_Statement);
}

namespace {

using Status = SqliteOpenResult::Status;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS entries ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL,"
    " value"
    ") WITHOUT ROWID";

bool IsCorruption(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

SqliteOpenResult Fail(SqliteOpenResult result, int code, std::string message) {
    result.status = IsCorruption(code) ? Status::Corrupt : Status::Failed;
    result.message = std::move(message);
    result.db.reset();
    return result;
}

// Runs one statement and hands back the first column of its first row.
int ExecFirstText(sqlite3* db, const char* sql, std::string& text) {
    auto first = [](void* out, int columns, char** values, char**) {
        auto& target = *static_cast<std::string*>(out);
        if (target.empty() && columns > 0 && values[0] != nullptr) target = values[0];
        return 0;
    };
    text.clear();
    return sqlite3_exec(db, sql, first, &text, nullptr);
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, const std::string& suffix) {
    auto result = path;
    result += suffix;
    return result;
}

}  // namespace

SqliteOpenResult OpenKeyValueDatabase(const std::string& path) {
    SqliteOpenResult result;
    // Made first with owner-only access: SQLite gives the -wal and -shm files the main file's mode.
    if (std::string error; path != ":memory:" && !CreatePrivateFile(path, error)) {
        result.message = error;
        return result;
    }
    sqlite3* raw = nullptr;
    // NOMUTEX: the owner serialises calls itself, so SQLite's own connection lock would be paid twice.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const int opened = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    result.db.reset(raw);
    if (opened != SQLITE_OK)
        return Fail(std::move(result), opened, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(opened));
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, 2000);

    std::string text;
    // The first statement reads the header, so a file that is not a database fails here.
    if (int code = ExecFirstText(raw, "PRAGMA journal_mode=WAL", text); code != SQLITE_OK)
        return Fail(std::move(result), code, sqlite3_errmsg(raw));
    // A truncated or overwritten file can have a valid header; only walking the b-trees finds it.
    if (int code = ExecFirstText(raw, "PRAGMA quick_check", text); code != SQLITE_OK)
        return Fail(std::move(result), code, sqlite3_errmsg(raw));
    if (text != "ok") return Fail(std::move(result), SQLITE_CORRUPT, "integrity check failed: " + text);
    // FULL makes every WAL commit fsync before it returns; NORMAL would only survive a process crash.
    for (const char* sql : {"PRAGMA synchronous=FULL", kSchema}) {
        if (int code = ExecFirstText(raw, sql, text); code != SQLITE_OK)
            return Fail(std::move(result), code, sqlite3_errmsg(raw));
    }
    result.status = Status::Ok;
    return result;
}

std::filesystem::path MoveCorruptDatabaseAside(const std::filesystem::path& path, std::string& error) {
    const auto target = MoveAside(path, error);
    if (target.empty()) return {};
    std::error_code failure;
    // A leftover log or journal would be replayed into the fresh database, so it goes along.
    for (const char* suffix : {"-wal", "-journal"}) {
        const auto side = WithSuffix(path, suffix);
        if (!std::filesystem::exists(side, failure)) continue;
        std::filesystem::rename(side, WithSuffix(target, suffix), failure);
        if (failure && !std::filesystem::remove(side, failure)) {
            error = "cannot move " + side.string() + ": " + failure.message();
            return {};
        }
    }
    std::filesystem::remove(WithSuffix(path, "-shm"), failure);
    return target;
}

}  // namespace engine::detail
