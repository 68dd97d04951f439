#pragma once

#include <cstdint>

namespace tindra::server {

/// /v1/task/reward (Level): no finished level is waiting for its reward.
inline constexpr std::int32_t kCodeNoLevelReward = 1055;
/// /v1/task/reward (JackPot): the lucky points have not reached the jackpot.
inline constexpr std::int32_t kCodeJackpotNotReached = 1056;
/// /v1/task/reward (JackPot): the jackpot was already claimed.
inline constexpr std::int32_t kCodeJackpotClaimed = 1057;

}  // namespace tindra::server
