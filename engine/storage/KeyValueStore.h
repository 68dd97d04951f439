#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/storage/detail/Sqlite.h"

namespace engine {

/// Typed, persistent key/value entries in one SQLite file (WAL mode, full sync).
///
/// Every setter is durable when it returns: the commit has been synced to disk. A getter returns the
/// default when the key is missing or holds another type. Keys and values are bound, never spliced
/// into SQL, so any text is safe. Calls are serialised by an internal lock; the object has no global
/// state, so several stores may live side by side. Meant for the main thread.
///
/// Opening never throws: a corrupt file is logged, moved aside to "<path>.corrupt-<timestamp>" and
/// replaced by an empty store; a file that cannot be opened at all is logged and the store runs in
/// memory for this session (IsPersistent() is then false). A new file is created owner-only (0600), and
/// SQLite gives its -wal and -shm files the same mode.
class KeyValueStore {
public:
    /// Opens or creates the store file. Its folder must exist.
    explicit KeyValueStore(std::filesystem::path path);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    /// Setters replace any entry under the key, whatever its type. False (and an error log naming the
    /// key, not the value) when the write failed; the previous entry is then unchanged.
    bool SetInt(std::string_view key, std::int32_t value);
    bool SetInt64(std::string_view key, std::int64_t value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);

    /// Getters: the stored value, or `fallback` if missing or of another type. GetInt also falls back
    /// for an int entry outside the int32 range.
    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
    std::int64_t GetInt64(std::string_view key, std::int64_t fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    /// True when an entry of any type exists under the key.
    bool HasKey(std::string_view key) const;
    /// Removes the entry under the key, if any.
    bool DeleteKey(std::string_view key);
    /// Removes every entry in one transaction: afterwards the store is empty or, on failure, unchanged.
    bool DeleteAll();

    /// The file this store was opened on.
    const std::filesystem::path& Path() const { return m_Path; }
    /// False when the file could not be opened and entries live only in memory.
    bool IsPersistent() const { return m_Persistent; }
    /// True when opening found the file damaged or unreadable, so entries it held may be lost.
    bool WasDamaged() const { return m_Damaged; }

private:
    using Value = std::variant<std::monostate, std::int64_t, double, std::string>;

    void Open();
    bool Prepare();
    bool Put(std::string_view key, const Value& value);
    Value Fetch(std::string_view key, bool* found = nullptr) const;
    bool Run(sqlite3_stmt* statement, std::string_view what, std::string_view key) const;

    std::filesystem::path m_Path;
    bool m_Persistent = false;
    bool m_Damaged = false;
    mutable std::mutex m_Mutex;
    detail::SqliteDatabase m_Db;
    detail::SqliteStatement m_Upsert;
    detail::SqliteStatement m_Select;
    detail::SqliteStatement m_Delete;
    detail::SqliteStatement m_DeleteAll;
};

}  // namespace engine
