#pragma once

#include <cstdint>
#include <string>

#include "tests/server/support/Balances.h"
#include "tests/server/support/TestServer.h"

// Players for the community, mall and offer wall tests: logged in over HTTP, funded through Credit, and the
// check that every balance still equals its ledger.

namespace tindra::server::testing {

/// A logged-in device account.
struct Player {
    std::string device;
    std::string token;
    std::int64_t id = 0;
};

/// Logs `device` in with `name` and an avatar named after the device.
Player Join(TestServer& server, const std::string& device, const std::string& name = "Player");

/// The account's coin and cash balance, as the store has it.
struct StoredBalance {
    std::int64_t coins = 0;
    std::int64_t cents = 0;
    bool operator==(const StoredBalance&) const = default;
};
StoredBalance BalanceOf(TestServer& server, std::int64_t accountId);

/// Moves the server clock to `secondsAfter` past the next midnight (UTC).
void AdvanceToNextDay(TestServer& server, std::int64_t secondsAfter = 60);

/// A single number from `sql` (COUNT(*) and the like).
std::int64_t Scalar(TestServer& server, const std::string& sql);

}  // namespace tindra::server::testing
