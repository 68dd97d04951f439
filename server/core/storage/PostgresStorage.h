#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "server/core/storage/IStorage.h"

namespace tindra::server {

namespace detail {
class PostgresConnection;
}

/// IStorage on a PostgreSQL database that several server processes share. A pool of at most `poolSize`
/// connections serves both kinds of transaction (a caller waits while all are busy). Write transactions
/// are SERIALIZABLE, so two processes serving one player at once cannot both act on what they read: one
/// of them gets SerializationFailure and runs its work again. Read transactions are REPEATABLE READ READ
/// ONLY, one snapshot each. Thread-safe; must outlive its transactions.
class PostgresStorage final : public IStorage {
public:
    /// Connects with a libpq URI (postgresql://...). Throws StorageError when the database is not reached.
    PostgresStorage(std::string uri, int poolSize);
    ~PostgresStorage() override;

    std::unique_ptr<Transaction> Begin() override;
    std::unique_ptr<Transaction> BeginRead() override;
    std::unique_ptr<Transaction> BeginSchemaChange() override;

private:
    class PooledTransaction;

    std::unique_ptr<Transaction> Open(const char* begin, bool writes);
    std::unique_ptr<detail::PostgresConnection> Take();
    void ForgetWriter();  // with m_Mutex held

    std::string m_Uri;
    int m_PoolSize;
    std::mutex m_Mutex;
    std::condition_variable m_Returned;
    int m_Open = 0;  // connections that exist, idle or lent out
    std::vector<std::unique_ptr<detail::PostgresConnection>> m_Idle;
    std::multiset<std::thread::id> m_Writers;
};

/// Whether `database` names a PostgreSQL database (a postgresql:// or postgres:// URI) rather than a file.
bool IsPostgresUri(const std::string& database);

}  // namespace tindra::server
