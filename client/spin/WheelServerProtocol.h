#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/tasks/TaskProtocol.h"
#include "protocol/JsonRecord.h"

// Wire records of the Lucky Spin wheel: its state in the user information and the spin exchange; also the
// slot record of the task reward wheel. Shared with the server.

namespace tindra {

/// Groups the wheel's wire records by name only; it holds nothing.
struct WheelServerProtocol {};

/// How a spin is paid; its value goes out as the spin request's `type`.
enum class WheelSpinType : int32_t { Free = 0, RV = 1, Coin = 2 };

/// Prize kinds of a task reward wheel slot; the names are also part of icon asset names.
enum class SpinRewardType : int32_t {
    Coin = 0,
    Cash = 1,
    FreeSpin = 2,
    Hourly = 3,
    Daily = 4,
    Weekly = 5,
    Monthly = 6
};

/// The wheel's daily limits and cool-down rules.
struct WheelConfigInfo {
    int32_t reward_count = 0;
    int32_t daily_free_count = 0;
    int32_t coin_spin_max = 0;
    int32_t coin_spin_cosh = 0;  // coins per coin spin
    int32_t rv_spin_count = 0;
    int32_t rv_recover_max = 0;
    int32_t rv_recover_start = 0;
    int32_t rv_recover_duration = 0;  // seconds
    int32_t rv_recover_count = 0;
    bool operator==(const WheelConfigInfo&) const = default;
};
TINDRA_JSON_RECORD(WheelConfigInfo, reward_count, daily_free_count, coin_spin_max, coin_spin_cosh,
                   rv_spin_count, rv_recover_max, rv_recover_start, rv_recover_duration, rv_recover_count);

/// One slot of the wheel.
struct WheelGridInfo {
    float reward = 0;
    int32_t reward_type = 0;  // 0 coins, 1 cash, anything else free spins
    std::string rate;         // published chance, shown as it is
    bool operator==(const WheelGridInfo&) const = default;
};
TINDRA_JSON_RECORD(WheelGridInfo, reward, reward_type, rate);

/// The wheel's state as the user information gives it.
struct WheelInfo {
    int32_t free_count = 0;
    int32_t rv_count = 0;
    int32_t rv_recover_count = 0;
    int32_t coin_spin_count = 0;
    int32_t is_rv_cd = 0;                    // 1 while a cool-down runs
    int32_t rv_cd_end_time = 0;              // Unix seconds
    int32_t reset_time = 0;                  // Unix seconds of the next daily reset
    std::vector<WheelGridInfo> reward_list;  // in slot order
    WheelConfigInfo config;
    bool operator==(const WheelInfo&) const = default;
};
TINDRA_JSON_RECORD(WheelInfo, free_count, rv_count, rv_recover_count, coin_spin_count, is_rv_cd,
                   rv_cd_end_time, reset_time, reward_list, config);

/// Asks for one spin.
struct SpinWheelRequest {
    int32_t type = 0;  // a WheelSpinType
    bool operator==(const SpinWheelRequest&) const = default;
};
TINDRA_JSON_RECORD(SpinWheelRequest, type);

/// The player's balances and spins left after a spin.
struct WheelUserInfo {
    int32_t current_coins = 0;
    float current_cash = 0;
    int32_t current_wheel_free = 0;
    int32_t current_wheel_rv = 0;
    bool operator==(const WheelUserInfo&) const = default;
};
TINDRA_JSON_RECORD(WheelUserInfo, current_coins, current_cash, current_wheel_free, current_wheel_rv);

/// The slot the server chose.
struct WheelRewardResult {
    int32_t reward_index = 0;  // from 0, in slot order
    int32_t reward = 0;
    int32_t reward_type = 0;
    bool operator==(const WheelRewardResult&) const = default;
};
TINDRA_JSON_RECORD(WheelRewardResult, reward_index, reward, reward_type);

/// The wheel's counters after a spin.
struct WheelCurrentInfo {
    int32_t rv_recover_count = 0;
    int32_t coin_spin_count = 0;
    int32_t is_rv_cd = 0;
    int32_t rv_cd_end_time = 0;
    int32_t reset_time = 0;
    bool operator==(const WheelCurrentInfo&) const = default;
};
TINDRA_JSON_RECORD(WheelCurrentInfo, rv_recover_count, coin_spin_count, is_rv_cd, rv_cd_end_time, reset_time);

/// The answer to a spin. An answer without `result` cannot be shown and counts as a failed spin.
struct SpinWheelResponse {
    WheelUserInfo user_info;
    std::optional<WheelRewardResult> result;
    WheelCurrentInfo wheel_info;
    std::optional<TaskReward> task_reward;
    bool operator==(const SpinWheelResponse&) const = default;
};
TINDRA_JSON_RECORD(SpinWheelResponse, user_info, result, wheel_info, task_reward);

/// One slot of the task reward wheel.
struct SpinItem {
    int32_t type = 0;  // a SpinRewardType
    float count = 0;
    bool operator==(const SpinItem&) const = default;
};
TINDRA_JSON_RECORD(SpinItem, type, count);

}  // namespace tindra
