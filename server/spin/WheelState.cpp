/*
 * Keeps one account's wheel counters: reads and writes its wheel_state row, rolls the counters
 * forward in time and turns them into the records the client receives. LoadWheelState applies the
 * elapsed time in memory only, so recovered spins and a new day reach the database when the caller
 * passes the state to SaveWheelState. Time enters as the `now` argument throughout, and one
 * request should use a single value of it for loading, changing and reporting.
 */
#include "server/spin/WheelState.h"

#include "server/account/Cash.h"
#include "server/core/ServerClock.h"
#include "server/spin/WheelRules.h"

namespace tindra::server {

WheelState FreshWheelDay(std::int64_t now) {
    return WheelState{StartOfDay(now), kWheelConfig.daily_free_count, kWheelConfig.rv_spin_count, 0, 0, 0};
}

void AdvanceWheelState(WheelState& state, std::int64_t now) {
    // A change of day wins over a cool-down: unused spins and a cool-down still running or already
    // ended are dropped, not added to the new allowance.
    if (StartOfDay(now) != state.day) {
        state = FreshWheelDay(now);
        return;
    }
    // Each pass settles one ended cool-down. For example, with a duration of 600, an end at 1000
    // and `now` at 1700, the first pass restarts at 1000 and ends at 1600, the second restarts at
    // 1600 and ends at 2200, which stops the loop. rvRecoverCount grows on every pass, so
    // rv_recover_max bounds the loop.
    while (state.coolDownEnd != 0 && state.coolDownEnd <= now) {
        std::int64_t ended = state.coolDownEnd;
        state.rvCount += kWheelConfig.rv_recover_count;
        state.rvRecoverCount += 1;
        // Must be cleared before the call below, which does nothing while a cool-down is set.
        state.coolDownEnd = 0;
        StartCoolDownIfDue(state, ended);
    }
}

void StartCoolDownIfDue(WheelState& state, std::int64_t now) {
    if (state.coolDownEnd != 0 || state.rvCount >= kWheelConfig.rv_recover_start ||
        state.rvRecoverCount >= kWheelConfig.rv_recover_max) {
        return;
    }
    state.coolDownEnd = now + kWheelConfig.rv_recover_duration;
}

std::optional<WheelState> StoredWheelState(Transaction& tx, std::int64_t accountId) {
    auto row = tx.QueryOne(
        "SELECT day, free_count, rv_count, rv_recover_count, coin_spin_count, cool_down_end"
        " FROM wheel_state WHERE account_id = ?",
        {accountId});
    if (!row) return std::nullopt;
    // Filled by position: the SELECT's column order has to match the field order of WheelState.
    return WheelState{row->Int(0),
                      static_cast<std::int32_t>(row->Int(1)),
                      static_cast<std::int32_t>(row->Int(2)),
                      static_cast<std::int32_t>(row->Int(3)),
                      static_cast<std::int32_t>(row->Int(4)),
                      row->Int(5)};
}

WheelState LoadWheelState(Transaction& tx, std::int64_t accountId, std::int64_t now) {
    std::optional<WheelState> state = StoredWheelState(tx, accountId);
    if (!state) return FreshWheelDay(now);
    AdvanceWheelState(*state, now);
    return *state;
}

void SaveWheelState(Transaction& tx, std::int64_t accountId, const WheelState& state) {
    tx.Execute(
        "INSERT INTO wheel_state (account_id, day, free_count, rv_count, rv_recover_count,"
        " coin_spin_count, cool_down_end) VALUES (?, ?, ?, ?, ?, ?, ?)"
        " ON CONFLICT (account_id) DO UPDATE SET day = excluded.day, free_count = excluded.free_count,"
        " rv_count = excluded.rv_count, rv_recover_count = excluded.rv_recover_count,"
        " coin_spin_count = excluded.coin_spin_count, cool_down_end = excluded.cool_down_end",
        {accountId, state.day, state.freeCount, state.rvCount, state.rvRecoverCount, state.coinSpinCount,
         state.coolDownEnd});
}

WheelCurrentInfo ToCurrentInfo(const WheelState& state, std::int64_t now) {
    // The running flag comes from coolDownEnd alone, so the state must already be advanced to
    // `now`; otherwise an ended cool-down would still be shown as running.
    return WheelCurrentInfo{state.rvRecoverCount, state.coinSpinCount, state.coolDownEnd != 0 ? 1 : 0,
                            static_cast<std::int32_t>(state.coolDownEnd),
                            static_cast<std::int32_t>(NextMidnight(now))};
}

WheelInfo ToWheelInfo(const WheelState& state, std::int64_t now) {
    WheelCurrentInfo current = ToCurrentInfo(state, now);
    WheelInfo info{
        state.freeCount,  state.rvCount,          current.rv_recover_count, current.coin_spin_count,
        current.is_rv_cd, current.rv_cd_end_time, current.reset_time,       {},
        kWheelConfig};
    for (const WheelSlot& slot : kWheelSlots) {
        // Cash slots hold cents and go out as dollars; other kinds go out as they are.
        float reward =
            slot.kind == SpinRewardType::Cash ? CashDollars(slot.amount) : static_cast<float>(slot.amount);
        info.reward_list.push_back({reward, static_cast<std::int32_t>(slot.kind), std::string(slot.rate)});
    }
    return info;
}

}  // namespace tindra::server
