#pragma once

#include <cstdint>

// Envelope codes shared by the prize paying endpoints; server/README.md lists them with the rest.

namespace tindra::server {

/// Lucky Spin and lotto reveal: the prize's tokens would take the caller past kMaxCoins; nothing is
/// changed, a lotto issue stays unrevealed.
inline constexpr std::int32_t kCodePrizeOverTokenLimit = 1047;
/// Scratch, cash multiplier and tasks: the reward would take the token balance past kMaxCoins; nothing was
/// paid or changed.
inline constexpr std::int32_t kCodeBalanceLimit = 1050;
/// /v1/times/cash: the last finished card paid no cash, or no card was finished yet.
inline constexpr std::int32_t kCodeNothingToMultiply = 1054;

}  // namespace tindra::server
