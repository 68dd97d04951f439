#include "server/core/storage/SqliteStorage.h"

#include "server/core/storage/StorageError.h"
#include "server/core/storage/detail/SqliteConnection.h"

namespace tindra::server {

class SqliteStorage::SqliteTransaction final : public Transaction {
public:
    SqliteTransaction(SqliteStorage& storage, std::unique_lock<std::mutex> lock)
        : m_Storage(storage), m_Lock(std::move(lock)) {
        m_Storage.m_Connection->Run("BEGIN IMMEDIATE", {}, nullptr);
        m_Storage.m_Holder = std::this_thread::get_id();
    }

    ~SqliteTransaction() override {
        if (m_Open) {
            try {
                m_Storage.m_Connection->Run("ROLLBACK", {}, nullptr);
            } catch (const StorageError&) {
                // SQLite already rolled back (it does so itself after some errors); nothing is left to undo.
            }
        }
        m_Storage.m_Holder = std::thread::id();
    }

    std::int64_t Execute(std::string_view sql, const SqlParams& params) override {
        RequireOpen();
        return m_Storage.m_Connection->Run(sql, params, nullptr);
    }

    std::vector<SqlRow> Query(std::string_view sql, const SqlParams& params) override {
        RequireOpen();
        std::vector<SqlRow> rows;
        m_Storage.m_Connection->Run(sql, params, &rows);
        return rows;
    }

    std::int64_t LastInsertId() const override { return m_Storage.m_Connection->LastInsertId(); }

    void Commit() override {
        RequireOpen();
        m_Storage.m_Connection->Run("COMMIT", {}, nullptr);
        m_Open = false;
    }

private:
    void RequireOpen() const {
        if (!m_Open) throw StorageError("transaction already committed");
    }

    SqliteStorage& m_Storage;
    std::unique_lock<std::mutex> m_Lock;
    bool m_Open = true;
};

SqliteStorage::SqliteStorage(const std::string& path)
    : m_Connection(std::make_unique<detail::SqliteConnection>(path)) {}

SqliteStorage::~SqliteStorage() = default;

std::unique_ptr<Transaction> SqliteStorage::Begin() {
    std::unique_lock<std::mutex> lock(m_Mutex, std::defer_lock);
    if (!lock.try_lock()) {
        // Only the holder writes its own id, so a match means this thread would wait for itself.
        if (m_Holder == std::this_thread::get_id()) {
            throw StorageError("this thread already holds a transaction");
        }
        lock.lock();
    }
    return std::make_unique<SqliteTransaction>(*this, std::move(lock));
}

}  // namespace tindra::server
