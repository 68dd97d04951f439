#pragma once

#include <cstdint>

#include "tests/e2e/support/ServerProcess.h"

namespace tindra::e2e {

// The test clock of a running server process: e2e tests move it rather than meet the wall clock's hour.
// The moves are sent by a SigningClient as a helper account of their own ("e2e-test-clock").
// A Restart() starts the process at the wall clock again. Throw std::runtime_error when the server does
// not answer or refuses.

/// The server clock, Unix seconds, as its time service tells it.
std::int64_t ServerTime(const ServerProcess& server);

/// Moves the server clock forward by `seconds` (1 to one year) for its rules and its time service; the
/// server time after the move. A client that is logged in resyncs with a new login.
std::int64_t AdvanceServerClock(const ServerProcess& server, std::int64_t seconds);

/// Moves the server clock forward to the next 10:00:00 UTC, so no midnight or hourly draw comes within the
/// next hour; the server time after the move.
std::int64_t MoveServerClockToSafeHour(const ServerProcess& server);

/// The UTC hour (0-23) of `unixSeconds`.
int UtcHour(std::int64_t unixSeconds);

}  // namespace tindra::e2e
