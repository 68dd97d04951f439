#pragma once

#include <cstdint>

#include "protocol/JsonRecord.h"

// Wire records of the cash multiplier exchange. Shared with the server.

namespace tindra {

/// Asks the server to pick a multiplier for the cash reward on screen.
struct CashTimesRequest {
    int32_t source = 0;  // always 0
    bool operator==(const CashTimesRequest&) const = default;
};
TINDRA_JSON_RECORD(CashTimesRequest, source);

/// The multiplier the server picked and the cash after multiplying.
struct CashTimesResponse {
    float current_cash = 0;  // balance after multiplying
    float times = 0;
    float reward_cash = 0;  // the multiplied reward
    bool operator==(const CashTimesResponse&) const = default;
};
TINDRA_JSON_RECORD(CashTimesResponse, current_cash, times, reward_cash);

}  // namespace tindra
