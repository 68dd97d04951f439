/*
 * Lends pooled PostgreSQL connections to transactions. Open marks the calling thread if it is to
 * write, gets a connection from Take and sends the BEGIN that sets the isolation; destroying the
 * transaction rolls back what was not committed, returns the connection and wakes one waiter. One
 * mutex guards the idle list, the connection count and the set of writers, while statements run
 * outside it.
 */
#include "server/core/storage/PostgresStorage.h"

#include <stdexcept>

#include "server/core/storage/StorageError.h"
#include "server/core/storage/detail/PostgresConnection.h"

namespace tindra::server {
namespace {

using detail::PostgresConnection;

// Any fixed number: the key of the lock that lets one process at a time change the schema.
constexpr const char* kLockSchema = "SELECT pg_advisory_xact_lock(7201)";

}  // namespace

bool IsPostgresUri(const std::string& database) {
    return database.starts_with("postgresql://") || database.starts_with("postgres://");
}

class PostgresStorage::PooledTransaction final : public Transaction {
public:
    PooledTransaction(PostgresStorage& storage, std::unique_ptr<PostgresConnection> connection, bool writes)
        : m_Storage(storage), m_Connection(std::move(connection)), m_Writes(writes) {}

    ~PooledTransaction() override {
        if (m_Open) {
            try {
                m_Connection->Control("ROLLBACK");
            } catch (const StorageError&) {
                // The connection broke; the server ended the transaction with it, and the pool drops it.
            }
        }
        std::lock_guard lock(m_Storage.m_Mutex);
        // Looks up the calling thread's id, so a write transaction must be destroyed on the thread
        // that began it, or that thread stays marked as a writer.
        if (m_Writes) m_Storage.ForgetWriter();
        m_Storage.m_Idle.push_back(std::move(m_Connection));
        m_Storage.m_Returned.notify_one();
    }

    std::int64_t Execute(std::string_view sql, const SqlParams& params) override {
        RequireOpen();
        return m_Connection->Run(sql, params, nullptr);
    }
    std::vector<SqlRow> Query(std::string_view sql, const SqlParams& params) override {
        RequireOpen();
        std::vector<SqlRow> rows;
        m_Connection->Run(sql, params, &rows);
        return rows;
    }
    std::int64_t LastInsertId() const override {
        std::vector<SqlRow> rows;
        // lastval() is the newest sequence value of this session, so it must be read before
        // another insert generates one.
        m_Connection->Run("SELECT lastval()", {}, &rows);
        return rows.at(0).Int(0);
    }
    void Commit() override {
        RequireOpen();
        m_Open = false;  // a failed COMMIT has ended the transaction too
        m_Connection->Control("COMMIT");
    }

    void RunBegin(const char* begin) { m_Connection->Control(begin); }

private:
    void RequireOpen() const {
        if (!m_Open) throw StorageError("transaction already committed");
    }

    PostgresStorage& m_Storage;
    std::unique_ptr<PostgresConnection> m_Connection;
    bool m_Writes;
    bool m_Open = true;
};

PostgresStorage::PostgresStorage(std::string uri, int poolSize)
    : m_Uri(std::move(uri)), m_PoolSize(poolSize) {
    if (poolSize < 1) throw std::invalid_argument("the database pool needs at least one connection");
    // The first connection is made at once, so an unreachable database shows at start-up; Take
    // makes the others on demand.
    m_Idle.push_back(std::make_unique<PostgresConnection>(m_Uri));
    m_Open = 1;
}

// Defined here because deleting the pooled connections needs the complete PostgresConnection type.
PostgresStorage::~PostgresStorage() = default;

std::unique_ptr<Transaction> PostgresStorage::Begin() {
    return Open("BEGIN ISOLATION LEVEL SERIALIZABLE", true);
}

std::unique_ptr<Transaction> PostgresStorage::BeginRead() {
    return Open("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY", false);
}

std::unique_ptr<Transaction> PostgresStorage::BeginSchemaChange() {
    // Read committed: once the lock is held, each statement sees what the previous holder committed.
    auto tx = Open("BEGIN", true);
    // An xact lock has no unlock call: it is held until the transaction ends, and other processes
    // wait here meanwhile.
    tx->Query(kLockSchema);
    return tx;
}

std::unique_ptr<Transaction> PostgresStorage::Open(const char* begin, bool writes) {
    {
        std::lock_guard lock(m_Mutex);
        // Only writers are marked, so a thread may open a read transaction while it writes; that
        // takes a second connection from the pool.
        if (writes && m_Writers.contains(std::this_thread::get_id()))
            throw StorageError("this thread already holds a transaction");
        if (writes) m_Writers.insert(std::this_thread::get_id());
    }
    std::unique_ptr<PostgresConnection> connection;
    try {
        // No transaction object exists yet to clear the writer mark, so a failure here has to
        // clear it.
        connection = Take();
    } catch (...) {
        std::lock_guard lock(m_Mutex);
        if (writes) ForgetWriter();
        throw;
    }
    auto tx = std::make_unique<PooledTransaction>(*this, std::move(connection), writes);
    // Sent once the object is complete, so that if BEGIN fails its destructor still returns the
    // connection and clears the mark.
    tx->RunBegin(begin);
    return tx;
}

void PostgresStorage::ForgetWriter() {
    auto found = m_Writers.find(std::this_thread::get_id());
    if (found != m_Writers.end()) m_Writers.erase(found);
}

std::unique_ptr<PostgresConnection> PostgresStorage::Take() {
    std::unique_lock lock(m_Mutex);
    for (;;) {
        while (!m_Idle.empty()) {
            auto connection = std::move(m_Idle.back());
            m_Idle.pop_back();
            if (connection->Healthy()) return connection;
            --m_Open;  // lost with its server; a new one takes its place
        }
        if (m_Open < m_PoolSize) break;
        // Waiting releases the mutex. After waking, the idle list is checked again, as another
        // caller may have taken the connection first.
        m_Returned.wait(lock);
    }
    // The place is reserved before unlocking, because connecting is slow. With a pool of 2 and one
    // open, the count becomes 2 and another caller waits instead of making a third.
    ++m_Open;
    lock.unlock();
    try {
        return std::make_unique<PostgresConnection>(m_Uri);
    } catch (...) {
        std::lock_guard relock(m_Mutex);
        // Gives the place back and wakes a waiter, which can then try to connect itself.
        --m_Open;
        m_Returned.notify_one();
        throw;
    }
}

}  // namespace tindra::server
