#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A small store for secrets such as access tokens: one file, "<folder>/store", mode 0600, inside
/// `folder`, mode 0700. Modes that differ are set back when the store opens and on every write. Each
/// write replaces the file atomically and is synced before it returns. Values never appear in logs.
///
/// Opening never throws. A malformed file is logged (without its contents), moved aside to
/// "<file>.corrupt-<timestamp>" and the store starts empty. If the folder cannot be made private or the
/// file cannot be read, that is logged, the file is left untouched, entries live in memory for this
/// session and setters return false. Calls are serialised by an internal lock; meant for the main
/// thread. Entries are cached, so one process should own the folder.
class ProtectedStore {
public:
    /// Creates the folder (and its parents) when missing and loads the entries.
    explicit ProtectedStore(std::filesystem::path folder);
    ProtectedStore(const ProtectedStore&) = delete;
    ProtectedStore& operator=(const ProtectedStore&) = delete;

    /// The value under the key, or nothing if there is none.
    std::optional<std::string> Get(std::string_view key) const;
    /// Stores the value; true once it is durably on disk. On false the value is kept for this session.
    bool Set(std::string_view key, std::string_view value);
    /// Removes the key; true once the file no longer holds it (also when it never did).
    bool Delete(std::string_view key);

    /// True when opening found the file malformed or unreadable, so entries it held may be lost.
    bool WasDamaged() const { return m_Damaged; }

    /// The file holding the entries.
    const std::filesystem::path& FilePath() const { return m_File; }

private:
    void Load();
    bool Save();

    std::filesystem::path m_Folder;
    std::filesystem::path m_File;
    bool m_Writable = false;
    bool m_Damaged = false;
    mutable std::mutex m_Mutex;
    std::map<std::string, std::string, std::less<>> m_Entries;
};

}  // namespace engine
