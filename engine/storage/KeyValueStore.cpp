/*
 * Keeps typed entries in a SQLite table through four statements that are prepared once and reused.
 * Opening tries the file, sets a corrupt one aside and tries again, and otherwise falls back to an
 * in-memory database that takes the same statements. Setters funnel into Put and getters into
 * Fetch, which translate between C++ types and the type and value columns. The statements are
 * shared state, so the mutex is held from binding until results are copied out. A null statement
 * means preparation failed; the operation then reports failure or the fallback.
 */
#include "engine/storage/KeyValueStore.h"

#include <limits>
#include <sqlite3.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

using Status = detail::SqliteOpenResult::Status;

// Stored in the `type` column; the numbers are part of the file format.
enum class EntryType : int { Int = 1, Float = 2, String = 3 };

// An empty view may carry a null pointer, which SQLite would bind as NULL instead of "".
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // SQLITE_STATIC makes SQLite keep the pointer instead of copying, so the text must stay alive
    // and unchanged until the statement has been stepped. The length is passed in bytes, so the
    // view needs no terminator.
    sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                        SQLITE_UTF8);
}

}  // namespace

KeyValueStore::KeyValueStore(std::filesystem::path path) : m_Path(std::move(path)) {
    Open();
}

// Members go in reverse order of declaration, so the statements are released before the connection
// they belong to. Keep m_Db declared ahead of them.
KeyValueStore::~KeyValueStore() = default;

void KeyValueStore::Open() {
    const std::string file = m_Path.string();
    auto result = detail::OpenKeyValueDatabase(file);
    std::string problem;
    if (result.status == Status::Corrupt) {
        m_Damaged = true;
        std::string error;
        const auto aside = detail::MoveCorruptDatabaseAside(m_Path, error);
        if (aside.empty()) {
            // The corrupt file still has its name, so it is not reopened: the status stays Corrupt
            // and this message carries on to the in-memory fallback below.
            problem = "is corrupt: " + result.message + "; cannot move it aside (" + error + ")";
        } else {
            Debug::LogError("key/value store " + file + " is corrupt: " + result.message +
                            "; moved aside to " + aside.string());
            result = detail::OpenKeyValueDatabase(file);
        }
    }
    if (result.status == Status::Ok) {
        m_Db = std::move(result.db);
        if (Prepare()) {
            m_Persistent = true;
            return;
        }
        problem = std::string("has an unexpected layout: ") + sqlite3_errmsg(m_Db.get());
    } else if (problem.empty()) {
        problem = "cannot be opened: " + result.message;
    }
    m_Damaged = true;
    Debug::LogError("key/value store " + file + " " + problem +
                    "; entries are kept in memory for this session");
    // Statements belong to the connection that prepared them, so they are released before the old
    // one is replaced.
    for (auto* statement : {&m_Upsert, &m_Select, &m_Delete, &m_DeleteAll}) statement->reset();
    m_Db = std::move(detail::OpenKeyValueDatabase(":memory:").db);
    if (m_Db) Prepare();
}

bool KeyValueStore::Prepare() {
    auto prepare = [this](const char* sql, detail::SqliteStatement& out) {
        sqlite3_stmt* raw = nullptr;
        const int code = sqlite3_prepare_v3(m_Db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        out.reset(raw);
        return code == SQLITE_OK;
    };
    // Doubles as the layout check: a missing table or column, or a key column without the
    // uniqueness that ON CONFLICT needs, fails here. The chain stops at the first failure, so
    // sqlite3_errmsg in Open still describes it and the later statements stay null.
    return prepare(
               "INSERT INTO entries (key, type, value) VALUES (?1, ?2, ?3)"
               " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
               m_Upsert) &&
           prepare("SELECT type, value FROM entries WHERE key = ?1", m_Select) &&
           prepare("DELETE FROM entries WHERE key = ?1", m_Delete) &&
           prepare("DELETE FROM entries", m_DeleteAll);
}

bool KeyValueStore::SetInt(std::string_view key, std::int32_t value) {
    return Put(key, std::int64_t{value});
}
bool KeyValueStore::SetInt64(std::string_view key, std::int64_t value) {
    return Put(key, value);
}
bool KeyValueStore::SetFloat(std::string_view key, float value) {
    return Put(key, double{value});
}
bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
    return Put(key, std::string(value));
}

std::int32_t KeyValueStore::GetInt(std::string_view key, std::int32_t fallback) const {
    const auto value = Fetch(key);
    const auto* number = std::get_if<std::int64_t>(&value);
    // Range check before narrowing: 3000000000 stored by SetInt64 exceeds 2147483647, so GetInt
    // gives the fallback while GetInt64 still returns the number.
    if (!number || *number < std::numeric_limits<std::int32_t>::min() ||
        *number > std::numeric_limits<std::int32_t>::max())
        return fallback;
    return static_cast<std::int32_t>(*number);
}

std::int64_t KeyValueStore::GetInt64(std::string_view key, std::int64_t fallback) const {
    const auto value = Fetch(key);
    const auto* number = std::get_if<std::int64_t>(&value);
    return number ? *number : fallback;
}

float KeyValueStore::GetFloat(std::string_view key, float fallback) const {
    const auto value = Fetch(key);
    const auto* number = std::get_if<double>(&value);
    return number ? static_cast<float>(*number) : fallback;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
    auto value = Fetch(key);
    auto* text = std::get_if<std::string>(&value);
    return text ? std::move(*text) : std::string(fallback);
}

bool KeyValueStore::HasKey(std::string_view key) const {
    bool found = false;
    // Presence comes from the flag, not the value: an entry whose type and storage class disagree
    // yields an empty variant but still counts as existing.
    Fetch(key, &found);
    return found;
}

bool KeyValueStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(m_Mutex);
    if (!m_Delete) return false;
    detail::StatementScope scope(m_Delete.get());
    BindText(m_Delete.get(), 1, key);
    // A key that does not exist also gives true, since a DELETE that matches no row still ends in
    // SQLITE_DONE.
    return Run(m_Delete.get(), "delete", key);
}

bool KeyValueStore::DeleteAll() {
    std::lock_guard lock(m_Mutex);
    if (!m_DeleteAll) return false;
    // One statement is one transaction: a crash leaves either every entry or none.
    detail::StatementScope scope(m_DeleteAll.get());
    return Run(m_DeleteAll.get(), "delete all entries", "*");
}

// The value must hold one of the three stored types, since the last branch would throw on the
// empty state. Key and text are borrowed by the bindings until Run has stepped the statement.
bool KeyValueStore::Put(std::string_view key, const Value& value) {
    std::lock_guard lock(m_Mutex);
    if (!m_Upsert) return false;
    sqlite3_stmt* statement = m_Upsert.get();
    detail::StatementScope scope(statement);
    BindText(statement, 1, key);
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
        sqlite3_bind_int(statement, 2, static_cast<int>(EntryType::Int));
        sqlite3_bind_int64(statement, 3, *number);
    } else if (const auto* real = std::get_if<double>(&value)) {
        // SQLite binds NaN as NULL, so a NaN reads back as the caller's fallback.
        sqlite3_bind_int(statement, 2, static_cast<int>(EntryType::Float));
        sqlite3_bind_double(statement, 3, *real);
    } else {
        sqlite3_bind_int(statement, 2, static_cast<int>(EntryType::String));
        BindText(statement, 3, std::get<std::string>(value));
    }
    return Run(statement, "write", key);
}

KeyValueStore::Value KeyValueStore::Fetch(std::string_view key, bool* found) const {
    std::lock_guard lock(m_Mutex);
    if (!m_Select) return {};
    sqlite3_stmt* statement = m_Select.get();
    detail::StatementScope scope(statement);
    BindText(statement, 1, key);
    const int code = sqlite3_step(statement);
    if (code != SQLITE_ROW) {
        // SQLITE_DONE is the ordinary missing key and stays silent; other codes are read errors,
        // which also leave the caller with its fallback.
        if (code != SQLITE_DONE)
            Debug::LogError("key/value store " + m_Path.string() + ": cannot read \"" + std::string(key) +
                            "\": " + sqlite3_errmsg(m_Db.get()));
        return {};
    }
    if (found) *found = true;
    // The type column decides; a value whose storage class disagrees (edited by hand) counts as a mismatch.
    const auto type = static_cast<EntryType>(sqlite3_column_int(statement, 0));
    // Ask for the storage class before reading the value, because SQLite's column getters may
    // convert it and leave the class undefined.
    const int storage = sqlite3_column_type(statement, 1);
    if (type == EntryType::Int && storage == SQLITE_INTEGER) return sqlite3_column_int64(statement, 1);
    if (type == EntryType::Float && storage == SQLITE_FLOAT) return sqlite3_column_double(statement, 1);
    if (type == EntryType::String && storage == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        // The byte count keeps embedded null characters. The copy is made before the scope ends,
        // as the column pointer does not outlive the statement's next step or reset.
        return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, 1)));
    }
    return {};
}

// The caller holds the mutex, so the error message read here belongs to this step and not to
// another thread's.
bool KeyValueStore::Run(sqlite3_stmt* statement, std::string_view what, std::string_view key) const {
    if (sqlite3_step(statement) == SQLITE_DONE) return true;
    Debug::LogError("key/value store " + m_Path.string() + ": cannot " + std::string(what) + " \"" +
                    std::string(key) + "\": " + sqlite3_errmsg(m_Db.get()));
    return false;
}

}  // namespace engine
