#include "tests/server/support/Balances.h"

#include <gtest/gtest.h>

#include "server/account/Ledger.h"
#include "server/core/ServerClock.h"
#include "server/core/storage/IStorage.h"

namespace tindra::server::testing {

void SetClock(TestServer& server, std::int64_t unixSeconds) {
    ServerClock& clock = server.Server().Clock();
    clock.SetOffset(0);
    clock.SetOffset(unixSeconds - clock.Now());
}

void Give(TestServer& server, std::int64_t accountId, std::int64_t coins, std::int64_t cents) {
    auto tx = server.Storage().Begin();
    ASSERT_TRUE(Credit(*tx, accountId, coins, cents, "test.give", server.Server().Clock().Now()));
    tx->Commit();
}

void ExpectBalancesEqualLedger(TestServer& server) {
    auto tx = server.Storage().Begin();
    auto rows = tx->Query(
        "SELECT a.id, a.coins, a.cash_cents, COALESCE(SUM(l.coins_delta), 0), "
        "COALESCE(SUM(l.cash_cents_delta), 0)"
        " FROM accounts a LEFT JOIN ledger l ON l.account_id = a.id GROUP BY a.id");
    for (const SqlRow& row : rows) {
        EXPECT_EQ(row.Int(1), row.Int(3)) << "coins of account " << row.Int(0) << " differ from its ledger";
        EXPECT_EQ(row.Int(2), row.Int(4)) << "cash of account " << row.Int(0) << " differs from its ledger";
    }
}

}  // namespace tindra::server::testing
