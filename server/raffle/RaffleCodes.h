#pragma once

#include <cstdint>

namespace tindra::server {

/// The free entry of this draw is already used.
inline constexpr std::int32_t kCodeRaffleFreeUsed = 1090;
/// More tickets in one purchase than the raffle's max_buy_count.
inline constexpr std::int32_t kCodeRaffleBuyTooMany = 1091;
/// The purchase would take the caller's bought tickets of this draw over max_count.
inline constexpr std::int32_t kCodeRaffleDrawLimit = 1092;
/// The caller's tokens do not cover the purchase.
inline constexpr std::int32_t kCodeRaffleNotEnoughCoins = 1093;
/// No purchase in this raffle's current draw to double.
inline constexpr std::int32_t kCodeRaffleNothingToDouble = 1094;
/// The last purchase of this draw is already doubled.
inline constexpr std::int32_t kCodeRaffleAlreadyDoubled = 1095;
/// The draw asked about had no tickets, so it has no winner.
inline constexpr std::int32_t kCodeRaffleNoWinner = 1096;

}  // namespace tindra::server
