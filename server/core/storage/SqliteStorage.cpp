/*
 * Hands out write and read transactions over one SQLite file. Begin takes the writer mutex and
 * wraps the single writer connection; BeginRead takes an idle reader or opens a new one, and the
 * reader returns to the pool when its transaction object dies. Both kinds send their SQL through
 * ConnectionTransaction, which opens the transaction in its constructor and rolls back in its
 * destructor unless Commit succeeded. A ":memory:" path becomes a uniquely named temporary file,
 * deleted on close.
 */
#include "server/core/storage/SqliteStorage.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <random>
#include <unistd.h>

#include "server/core/storage/StorageError.h"
#include "server/core/storage/detail/SqliteConnection.h"

namespace tindra::server {
namespace {

using detail::ConnectionRole;
using detail::SqliteConnection;

constexpr std::string_view kPrivatePrefix = "tindra-store-";

// A process killed before it closed its private store leaves the files behind; the next one removes them.
void RemoveFilesOfEndedProcesses(const std::filesystem::path& folder) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(kPrivatePrefix)) continue;
        // strtol stops at the first character that is no digit, so "tindra-store-4321-0-99.db"
        // gives 4321. A name without a number there gives 0 and is left alone, because kill takes
        // 0 and negative ids as process groups.
        const long pid = std::strtol(name.c_str() + kPrivatePrefix.size(), nullptr, 10);
        // Signal 0 sends nothing and only asks whether the process exists. ESRCH proves that it
        // ended; EPERM means it runs under another user, so its files stay.
        if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            std::filesystem::remove(entry.path(), error);
    }
}

std::filesystem::path NewPrivateFile() {
    static std::atomic<int> counter{0};
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    RemoveFilesOfEndedProcesses(folder);
    // The counter tells apart the stores of this process, and the random part tells them from
    // leftovers of an earlier process with the same id. The process id must come right after the
    // prefix, where the cleanup reads it.
    const std::string name = std::string(kPrivatePrefix) + std::to_string(::getpid()) + "-" +
                             std::to_string(counter++) + "-" + std::to_string(std::random_device{}()) + ".db";
    return folder / name;
}

void RemoveDatabaseFiles(const std::filesystem::path& file) {
    std::error_code ignored;
    // SQLite keeps -wal and -shm beside the database in WAL mode, and -journal in rollback mode. A
    // file that does not exist is no error for remove, so this also works after a failed open.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        std::filesystem::remove(file.string() + suffix, ignored);
}

/// Statements of one transaction on one connection; ends it on destruction unless committed.
class ConnectionTransaction : public Transaction {
public:
    // If BEGIN throws, the destructor does not run, so no ROLLBACK is sent for a transaction that
    // never started.
    ConnectionTransaction(SqliteConnection& connection, std::string_view begin) : m_Connection(connection) {
        m_Connection.Run(begin, {}, nullptr);
    }

    ~ConnectionTransaction() override {
        if (!m_Open) return;
        try {
            m_Connection.Run("ROLLBACK", {}, nullptr);
        } catch (const StorageError&) {
            // SQLite already rolled back (it does so itself after some errors); nothing is left to undo.
        }
    }

    std::int64_t Execute(std::string_view sql, const SqlParams& params) override {
        RequireOpen();
        return m_Connection.Run(sql, params, nullptr);
    }

    std::vector<SqlRow> Query(std::string_view sql, const SqlParams& params) override {
        RequireOpen();
        std::vector<SqlRow> rows;
        m_Connection.Run(sql, params, &rows);
        return rows;
    }

    std::int64_t LastInsertId() const override { return m_Connection.LastInsertId(); }

    void Commit() override {
        RequireOpen();
        // m_Open turns false only once COMMIT went through. If it throws, the flag stays true and
        // the destructor still sends ROLLBACK.
        m_Connection.Run("COMMIT", {}, nullptr);
        m_Open = false;
    }

private:
    void RequireOpen() const {
        if (!m_Open) throw StorageError("transaction already committed");
    }

    SqliteConnection& m_Connection;
    bool m_Open = true;
};

}  // namespace

class SqliteStorage::WriteTransaction final : public ConnectionTransaction {
public:
    // The base class is built first, so BEGIN IMMEDIATE runs while the lock parameter owns the
    // mutex; the caller must pass it locked.
    WriteTransaction(SqliteStorage& storage, std::unique_lock<std::mutex> lock)
        : ConnectionTransaction(*storage.m_Writer, "BEGIN IMMEDIATE"),
          m_Storage(storage),
          m_Lock(std::move(lock)) {
        m_Storage.m_WriterHolder = std::this_thread::get_id();
    }
    ~WriteTransaction() override { m_Storage.m_WriterHolder = std::thread::id(); }

private:
    SqliteStorage& m_Storage;
    std::unique_lock<std::mutex> m_Lock;
};

// Its transaction ends before the reader goes back to the pool, so the next taker finds none open.
class SqliteStorage::ReadTransaction final : public Transaction {
public:
    // Plain BEGIN takes no lock yet; the snapshot starts with the first read. BEGIN IMMEDIATE
    // would be refused here, since SQLite does not count it as read-only. m_Reader must stay
    // declared before m_Transaction, which is built from it.
    ReadTransaction(SqliteStorage& storage, std::unique_ptr<SqliteConnection> reader)
        : m_Storage(storage), m_Reader(std::move(reader)), m_Transaction(std::in_place, *m_Reader, "BEGIN") {}
    ~ReadTransaction() override {
        m_Transaction.reset();
        m_Storage.ReturnReader(std::move(m_Reader));
    }

    std::int64_t Execute(std::string_view sql, const SqlParams& params) override {
        return m_Transaction->Execute(sql, params);
    }
    std::vector<SqlRow> Query(std::string_view sql, const SqlParams& params) override {
        return m_Transaction->Query(sql, params);
    }
    std::int64_t LastInsertId() const override { return m_Transaction->LastInsertId(); }
    void Commit() override { m_Transaction->Commit(); }

private:
    SqliteStorage& m_Storage;
    std::unique_ptr<SqliteConnection> m_Reader;
    std::optional<ConnectionTransaction> m_Transaction;
};

SqliteStorage::SqliteStorage(const std::string& path) : m_Path(path) {
    if (path == ":memory:") {
        m_PrivateFile = NewPrivateFile();
        m_Path = m_PrivateFile.string();
    }
    try {
        m_Writer = std::make_unique<SqliteConnection>(m_Path, ConnectionRole::Writer);
    } catch (...) {
        // The destructor does not run when the constructor throws, so a half-created private file
        // has to be removed here.
        if (!m_PrivateFile.empty()) RemoveDatabaseFiles(m_PrivateFile);
        throw;
    }
}

SqliteStorage::~SqliteStorage() {
    // All connections close before the files are removed, so SQLite can finish its work on the WAL
    // first.
    m_IdleReaders.clear();
    m_Writer.reset();
    if (!m_PrivateFile.empty()) RemoveDatabaseFiles(m_PrivateFile);
}

std::unique_ptr<Transaction> SqliteStorage::Begin() {
    std::unique_lock<std::mutex> lock(m_WriterMutex, std::defer_lock);
    if (!lock.try_lock()) {
        // Only the holder writes its own id, so a match means this thread would wait for itself.
        if (m_WriterHolder == std::this_thread::get_id()) {
            throw StorageError("this thread already holds a transaction");
        }
        lock.lock();
    }
    return std::make_unique<WriteTransaction>(*this, std::move(lock));
}

std::unique_ptr<Transaction> SqliteStorage::BeginRead() {
    return std::make_unique<ReadTransaction>(*this, TakeReader());
}

std::unique_ptr<SqliteConnection> SqliteStorage::TakeReader() {
    {
        std::lock_guard lock(m_ReadersMutex);
        if (!m_IdleReaders.empty()) {
            auto reader = std::move(m_IdleReaders.back());
            m_IdleReaders.pop_back();
            return reader;
        }
    }
    // Opened outside the lock, so a slow open does not hold up threads that take or return
    // readers.
    return std::make_unique<SqliteConnection>(m_Path, ConnectionRole::Reader);
}

void SqliteStorage::ReturnReader(std::unique_ptr<SqliteConnection> reader) {
    std::lock_guard lock(m_ReadersMutex);
    m_IdleReaders.push_back(std::move(reader));
}

}  // namespace tindra::server
