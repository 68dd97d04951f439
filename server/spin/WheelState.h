#pragma once

#include <cstdint>
#include <optional>

#include "client/spin/WheelServerProtocol.h"
#include "server/core/storage/Transaction.h"

namespace tindra::server {

/// One player's Lucky Spin counters, as stored.
struct WheelState {
    std::int64_t day = 0;  // midnight UTC of the day the counters belong to
    std::int32_t freeCount = 0;
    std::int32_t rvCount = 0;
    std::int32_t rvRecoverCount = 0;  // recoveries finished today
    std::int32_t coinSpinCount = 0;   // coin spins used today
    std::int64_t coolDownEnd = 0;     // end of the running recovery cool-down; 0 when none runs

    bool operator==(const WheelState&) const = default;
};

/// The counters of a new day: the full allowances, nothing used, no cool-down.
WheelState FreshWheelDay(std::int64_t now);

/// Brings the counters to `now`: a new day restores the allowances; each cool-down that ended adds
/// rv_recover_count video spins, and the next one starts where it ended while spins are below the
/// threshold and recoveries remain, so time offline counts in full. Pure.
void AdvanceWheelState(WheelState& state, std::int64_t now);

/// Starts a cool-down at `now` when none runs, video spins are below rv_recover_start and recoveries
/// remain today. Pure.
void StartCoolDownIfDue(WheelState& state, std::int64_t now);

/// The counters as stored, not brought to any time; nothing when the account has none yet.
std::optional<WheelState> StoredWheelState(Transaction& tx, std::int64_t accountId);

/// The caller's counters brought to `now` (AdvanceWheelState); a first use starts with a fresh day.
/// Reads inside `tx`; SaveWheelState writes them back.
WheelState LoadWheelState(Transaction& tx, std::int64_t accountId, std::int64_t now);
void SaveWheelState(Transaction& tx, std::int64_t accountId, const WheelState& state);

/// The counters as the spin answer carries them.
WheelCurrentInfo ToCurrentInfo(const WheelState& state, std::int64_t now);
/// The whole wheel (counters, slots, limits) as the user information carries it.
WheelInfo ToWheelInfo(const WheelState& state, std::int64_t now);

}  // namespace tindra::server
