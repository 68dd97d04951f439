#pragma once

#include <memory>

#include "server/core/storage/Transaction.h"

namespace tindra::server {

/// The server's store. The only way in is a transaction: every request handler runs inside exactly one.
/// Thread-safe. Writes go through one writer, so write transactions are serialised; reads run on a pool of
/// their own, at the same time as each other and as the writer. A thread must not begin a second write
/// transaction while it holds one (that would wait for itself; implementations throw StorageError).
class IStorage {
public:
    virtual ~IStorage() = default;

    /// Opens a write transaction, waiting while another one holds the writer.
    virtual std::unique_ptr<Transaction> Begin() = 0;
    /// Opens a read transaction: every statement in it sees the same committed state, never part of a
    /// write, and it waits for no writer. A statement that would write throws WriteInReadTransaction.
    virtual std::unique_ptr<Transaction> BeginRead() = 0;
    /// Opens a write transaction that also keeps every other process from changing the schema until it
    /// ends, so servers starting together on one database migrate it once.
    virtual std::unique_ptr<Transaction> BeginSchemaChange() { return Begin(); }
};

}  // namespace tindra::server
