#pragma once

#include <cstdint>

#include "tests/server/support/TestServer.h"

namespace tindra::server::testing {

/// A Monday midnight (2025-03-10 00:00 UTC), where the tests of daily and weekly rules start the clock.
inline constexpr std::int64_t kMonday = 1741564800;

/// Mall catalogue ids the tests buy: a 5-dollar gift card and the 1- and 10-dollar PayPal rewards.
inline constexpr std::int32_t kAmazon5 = 1;
inline constexpr std::int32_t kPayPal1 = 5;
inline constexpr std::int32_t kPayPal10 = 6;

/// Puts the server clock at `unixSeconds`; it keeps ticking from there, so checks keep a margin.
void SetClock(TestServer& server, std::int64_t unixSeconds);

/// Credits the account outside any request (as a prize or a test's starting balance would), at the server
/// clock's now; fails the test when the credit is refused.
void Give(TestServer& server, std::int64_t accountId, std::int64_t coins, std::int64_t cents = 0);

/// Every account's balance equals the sum of its ledger rows.
void ExpectBalancesEqualLedger(TestServer& server);

}  // namespace tindra::server::testing
