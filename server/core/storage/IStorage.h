#pragma once

#include <memory>

#include "server/core/storage/Transaction.h"

namespace tindra::server {

/// The server's store. The only way in is a transaction: every request handler runs inside exactly one.
/// Thread-safe; an implementation may serialise transactions. A thread must not begin a second
/// transaction while it holds one (that would wait for itself; implementations throw StorageError).
class IStorage {
public:
    virtual ~IStorage() = default;

    /// Opens a write transaction, waiting while another one holds the store.
    virtual std::unique_ptr<Transaction> Begin() = 0;
};

}  // namespace tindra::server
