#pragma once

#include <cstdint>

// Envelope codes shared by the reward paying endpoints (scratch, cash multiplier, tasks); server/README.md
// lists them with the rest.

namespace tindra::server {

/// The reward would take the token balance past kMaxCoins; nothing was paid or changed.
inline constexpr std::int32_t kCodeBalanceLimit = 1050;
/// /v1/times/cash: the last finished card paid no cash, or no card was finished yet.
inline constexpr std::int32_t kCodeNothingToMultiply = 1054;

}  // namespace tindra::server
