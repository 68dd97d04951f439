#pragma once

#include <cstdint>
#include <vector>

#include "protocol/JsonRecord.h"

// Wire record of the offer wall credits. Shared with the server.

namespace tindra {

/// Tokens credited by the offer wall since the last ask, one amount per offer.
struct OfferwallRespose {
    int32_t current_coins = 0;
    float current_cash = 0;
    std::vector<int32_t> reward_list;
    bool operator==(const OfferwallRespose&) const = default;
};
TINDRA_JSON_RECORD(OfferwallRespose, current_coins, current_cash, reward_list);

}  // namespace tindra
