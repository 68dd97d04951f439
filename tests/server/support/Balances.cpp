/*
 * Sets up and checks account state for server tests, working on the clock and the store directly
 * instead of through requests.
 */
#include "tests/server/support/Balances.h"

#include <gtest/gtest.h>

#include "server/account/Ledger.h"
#include "server/core/ServerClock.h"
#include "server/core/storage/IStorage.h"
#include "tests/server/support/LedgerCheck.h"

namespace tindra::server::testing {

void SetClock(TestServer& server, std::int64_t unixSeconds) {
    ServerClock& clock = server.Server().Clock();
    // Without this, an offset from an earlier call would distort the difference.
    clock.SetOffset(0);
    clock.SetOffset(unixSeconds - clock.Now());
}

void Give(TestServer& server, std::int64_t accountId, std::int64_t coins, std::int64_t cents) {
    auto tx = server.Storage().Begin();
    // A failed assertion returns from here, so a refused credit is not committed.
    ASSERT_TRUE(Credit(*tx, accountId, coins, cents, "test.give", server.Server().Clock().Now()));
    tx->Commit();
}

void ExpectBalancesEqualLedger(TestServer& server) {
    for (const std::string& difference : BalancesDifferingFromLedger(server.Storage()))
        ADD_FAILURE() << difference;
}

}  // namespace tindra::server::testing
