#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "server/core/storage/SqlValue.h"

namespace tindra::server {

/// One open transaction, a write one or a read one (IStorage). SQL text is always a constant of the calling
/// module; every outside value goes in as a bound parameter, never into the text. Each call runs exactly one
/// statement. Errors throw StorageError. Destroying the object without Commit() rolls everything back, so an
/// exception anywhere in a handler leaves the store as it was. Used by one thread at a time, the one that
/// began it.
class Transaction {
public:
    virtual ~Transaction() = default;

    /// Runs a statement that returns no rows; the number of rows it changed.
    virtual std::int64_t Execute(std::string_view sql, const SqlParams& params = {}) = 0;
    /// Runs a query; all its rows.
    virtual std::vector<SqlRow> Query(std::string_view sql, const SqlParams& params = {}) = 0;
    /// The row id of the last row inserted through this transaction.
    virtual std::int64_t LastInsertId() const = 0;
    /// Makes the changes durable. Throws StorageError when the commit fails; nothing is kept then.
    virtual void Commit() = 0;

    /// The first row of a query, or nothing when it has none.
    std::optional<SqlRow> QueryOne(std::string_view sql, const SqlParams& params = {}) {
        std::vector<SqlRow> rows = Query(sql, params);
        if (rows.empty()) return std::nullopt;
        return std::move(rows.front());
    }
};

}  // namespace tindra::server
