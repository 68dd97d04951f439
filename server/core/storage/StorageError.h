#pragma once

#include <stdexcept>
#include <string>

namespace tindra::server {

/// A storage operation failed: the engine's error text, the statement that failed and nothing else (no
/// bound values, which may be secrets). The transaction it happened in is rolled back when it ends.
class StorageError : public std::runtime_error {
public:
    explicit StorageError(const std::string& message) : std::runtime_error(message) {}
};

/// The database refused a statement or a commit to keep concurrent transactions apart (a serialization
/// failure or a deadlock). Nothing of the transaction is kept; running the whole work again is safe.
class SerializationFailure : public StorageError {
public:
    explicit SerializationFailure(const std::string& message) : StorageError(message) {}
};

/// A statement that writes was run in a read transaction. Not a StorageError: it tells the caller to run
/// the work again in a write transaction, which is not a failure.
class WriteInReadTransaction : public std::runtime_error {
public:
    WriteInReadTransaction() : std::runtime_error("a read transaction cannot write") {}
};

}  // namespace tindra::server
