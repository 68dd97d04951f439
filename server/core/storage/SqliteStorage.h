#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "server/core/storage/IStorage.h"

namespace tindra::server {

namespace detail {
class SqliteConnection;
}

/// IStorage on one SQLite connection (WAL, 5 s busy timeout, foreign keys on, every statement prepared
/// once and cached). Transactions are serialised by a lock and begin IMMEDIATE, so the read-then-write of
/// a handler never races another handler, also not one in a second process on the same file.
/// Thread-safe. The storage must outlive every transaction it handed out.
class SqliteStorage final : public IStorage {
public:
    /// Opens or creates the file at `path`, or a private in-memory database for ":memory:".
    /// Throws StorageError when the database cannot be opened.
    explicit SqliteStorage(const std::string& path);
    ~SqliteStorage() override;

    std::unique_ptr<Transaction> Begin() override;

private:
    class SqliteTransaction;

    std::mutex m_Mutex;
    std::atomic<std::thread::id> m_Holder;
    std::unique_ptr<detail::SqliteConnection> m_Connection;
};

}  // namespace tindra::server
