#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "client/community/CheckInProtocol.h"

namespace tindra::server {

/// Days in one check-in ladder; the last is the big bonus.
inline constexpr std::int32_t kCheckInDays = 7;

/// The ladder, day 1 to kCheckInDays: coins on days 1-6, cash and coins on day 7. Constant.
const std::vector<CheckInRewardRule>& CheckInLadder();

/// What the store holds about a player's check-ins.
struct CheckInRecord {
    std::int32_t days = 0;     // days claimed in the ladder of the last claim
    std::int64_t lastDay = 0;  // StartOfDay of the last claim
};

/// Where a player stands at `now`.
struct CheckInProgress {
    std::int32_t claimedDays = 0;  // days of the current ladder already claimed
    bool canClaim = false;         // today's claim is open
};

/// The progress of a player whose last claim is `record` (none: never claimed). Claimed today: closed until
/// the next midnight. Claimed yesterday: the ladder goes on. A missed day, or a ladder finished yesterday,
/// starts a new ladder at day 1. Pure.
CheckInProgress ProgressAt(const std::optional<CheckInRecord>& record, std::int64_t now);

}  // namespace tindra::server
