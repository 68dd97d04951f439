#pragma once

#include <cstdint>

namespace tindra::server {

/// /v1/scratch/action Finish or Discard: no card is dealt (none left, cooling down, or the day's cards
/// expired).
inline constexpr std::int32_t kCodeNoCard = 1051;
/// /v1/scratch/action EasterEgg: the egg was already taken this server day.
inline constexpr std::int32_t kCodeEggTaken = 1052;
/// /v1/scratch/action EasterEgg: cards are still left; the egg is for a player who has run out.
inline constexpr std::int32_t kCodeEggWithCardsLeft = 1053;

}  // namespace tindra::server
