#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/core/storage/IStorage.h"

namespace tindra::server {

namespace detail {
class SqliteConnection;
}

/// IStorage on SQLite in WAL mode (5 s busy timeout, foreign keys on, every statement prepared once per
/// connection and cached). One writer connection: write transactions are serialised by a lock and begin
/// IMMEDIATE, so the read-then-write of a handler never races another handler, also not one in a second
/// process on the same file. Read transactions run on a pool of reader connections, one per reader at
/// once (the pool grows to the most readers seen together), each a WAL snapshot. Thread-safe. The storage
/// must outlive every transaction it handed out.
class SqliteStorage final : public IStorage {
public:
    /// Opens or creates the file at `path`. ":memory:" is a private store that is gone when the storage
    /// closes (a file in the temporary folder, removed then, since readers need a file to share).
    /// Throws StorageError when the database cannot be opened.
    explicit SqliteStorage(const std::string& path);
    ~SqliteStorage() override;

    std::unique_ptr<Transaction> Begin() override;
    std::unique_ptr<Transaction> BeginRead() override;

private:
    class WriteTransaction;
    class ReadTransaction;

    std::unique_ptr<detail::SqliteConnection> TakeReader();
    void ReturnReader(std::unique_ptr<detail::SqliteConnection> reader);

    std::string m_Path;
    std::filesystem::path m_PrivateFile;  // set for ":memory:": removed on close
    std::mutex m_WriterMutex;
    std::atomic<std::thread::id> m_WriterHolder;
    std::unique_ptr<detail::SqliteConnection> m_Writer;
    std::mutex m_ReadersMutex;  // held only to take or return a reader
    std::vector<std::unique_ptr<detail::SqliteConnection>> m_IdleReaders;
};

}  // namespace tindra::server
