#pragma once

#include <cstdint>

namespace tindra::server {

class MigrationRegistry;
class Transaction;

/// The test clock's offset lives in the database, so that every server process on it tells the same time.
void AddSharedClockMigration(MigrationRegistry& migrations);
/// The stored offset in seconds; 0 before the clock was first moved.
std::int64_t StoredSharedClock(Transaction& tx);
/// Moves the stored offset by `seconds`; the new offset.
std::int64_t AdvanceSharedClock(Transaction& tx, std::int64_t seconds);

}  // namespace tindra::server
