/*
 * Holds the fixed reward ladder and derives a player's position in it from the last claim alone.
 */
#include "server/community/CheckInLadder.h"

#include "server/core/ServerClock.h"

namespace tindra::server {
namespace {

constexpr std::int32_t kCoins = 0;
constexpr std::int32_t kCash = 1;

}  // namespace

const std::vector<CheckInRewardRule>& CheckInLadder() {
    // Built once on the first call, which C++ makes safe between threads. Claim indexes it by day
    // minus 1, so the entries must stay in day order and number kCheckInDays.
    static const std::vector<CheckInRewardRule> ladder = {
        {1, {{kCoins, 100}}},
        {2, {{kCoins, 200}}},
        {3, {{kCoins, 300}}},
        {4, {{kCoins, 500}}},
        {5, {{kCoins, 800}}},
        {6, {{kCoins, 1200}}},
        // The big tile shows cash; the coins beside it make the claim a two-item reward.
        {7, {{kCash, 1.0f}, {kCoins, 2000}}},
    };
    return ladder;
}

CheckInProgress ProgressAt(const std::optional<CheckInRecord>& record, std::int64_t now) {
    std::int64_t today = StartOfDay(now);
    if (!record) return {0, true};
    // Using >= also keeps the claim closed if the clock has moved back to an earlier day.
    if (record->lastDay >= today) return {record->days, false};
    bool yesterday = record->lastDay == today - kSecondsPerDay;
    // With 3 days claimed up to yesterday the result is 3 and open, so the next claim is day 4.
    // With 7 it falls through to a new ladder.
    if (yesterday && record->days < kCheckInDays) return {record->days, true};
    return {0, true};
}

}  // namespace tindra::server
