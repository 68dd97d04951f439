#pragma once

#include <cstdint>

#include "tests/server/support/TestServer.h"

namespace tindra::server::testing {

/// Puts the server clock at `unixSeconds`; it keeps ticking from there, so checks keep a margin.
void SetClock(TestServer& server, std::int64_t unixSeconds);

/// Credits the account outside any request (as a prize or a test's starting balance would), at the server
/// clock's now; fails the test when the credit is refused.
void Give(TestServer& server, std::int64_t accountId, std::int64_t coins, std::int64_t cents = 0);

/// Every account's balance equals the sum of its ledger rows.
void ExpectBalancesEqualLedger(TestServer& server);

}  // namespace tindra::server::testing
