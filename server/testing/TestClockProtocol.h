#pragma once

#include <cstdint>

#include "protocol/JsonRecord.h"

// Wire records of the test clock, which e2e tests use to pass a draw, a cool-down or midnight.

namespace tindra::server {

/// Moves the server clock forward by `seconds`, from 1 to kMaxTestClockStep.
struct TestClockRequest {
    std::int64_t seconds = 0;
};
TINDRA_JSON_RECORD(TestClockRequest, seconds);

/// The server clock after the move, Unix seconds.
struct TestClockResponse {
    std::int64_t server_time = 0;
};
TINDRA_JSON_RECORD(TestClockResponse, server_time);

/// The longest single move: one year of 365 days.
inline constexpr std::int64_t kMaxTestClockStep = 365 * 86400;

}  // namespace tindra::server
