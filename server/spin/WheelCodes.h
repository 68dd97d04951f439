#pragma once

#include <cstdint>

namespace tindra::server {

/// A free spin was asked for with no free spins left today.
inline constexpr std::int32_t kCodeNoFreeSpins = 1040;
/// A video spin was asked for with no video spins available.
inline constexpr std::int32_t kCodeNoVideoSpins = 1041;
/// Today's coin spins are used up.
inline constexpr std::int32_t kCodeCoinSpinsUsedUp = 1042;
/// The caller's tokens do not cover a coin spin.
inline constexpr std::int32_t kCodeSpinNotEnoughCoins = 1043;
// A slot whose tokens would pass kMaxCoins answers kCodePrizeOverTokenLimit (server/rewards).

}  // namespace tindra::server
