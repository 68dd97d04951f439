/*
 * Stores the test clock's offset in a single database row, which AdvanceSharedClock creates or
 * adds to and StoredSharedClock reads.
 */
#include "server/testing/SharedClock.h"

#include "server/core/storage/MigrationRegistry.h"

namespace tindra::server {

void AddSharedClockMigration(MigrationRegistry& migrations) {
    // The CHECK allows only key 1, so there can never be a second offset.
    migrations.Add("test_clock", 1,
                   {"CREATE TABLE test_clock (only_row INTEGER PRIMARY KEY CHECK (only_row = 1),"
                    " offset_seconds INTEGER NOT NULL)"});
}

std::int64_t StoredSharedClock(Transaction& tx) {
    auto row = tx.QueryOne("SELECT offset_seconds FROM test_clock WHERE only_row = 1");
    return row ? row->Int(0) : 0;
}

std::int64_t AdvanceSharedClock(Transaction& tx, std::int64_t seconds) {
    // Moves add up: 60 and then 30 store 90, not 30.
    tx.Execute(
        "INSERT INTO test_clock (only_row, offset_seconds) VALUES (1, ?)"
        " ON CONFLICT (only_row) DO UPDATE SET offset_seconds = test_clock.offset_seconds + "
        "excluded.offset_seconds",
        {seconds});
    return StoredSharedClock(tx);
}

}  // namespace tindra::server
