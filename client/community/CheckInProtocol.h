#pragma once

#include <cstdint>
#include <vector>

#include "protocol/JsonRecord.h"

// Wire records of the daily check-in: the ladder in the user information and the claim. Shared with the
// server.

namespace tindra {

/// One reward of a check-in day.
struct CheckInReward {
    int32_t reward_type = 0;  // 0 coins, anything else cash
    float reward = 0;
    bool operator==(const CheckInReward&) const = default;
};
TINDRA_JSON_RECORD(CheckInReward, reward_type, reward);

/// One day of the check-in ladder; its tile shows the first reward.
struct CheckInRewardRule {
    int32_t day = 0;
    std::vector<CheckInReward> reward_list;
    bool operator==(const CheckInRewardRule&) const = default;
};
TINDRA_JSON_RECORD(CheckInRewardRule, day, reward_list);

/// The check-in state as the user information gives it.
struct CheckInInfo {
    int32_t can_sign = 0;  // 1 while today's claim is open
    int32_t already_sign_day = 0;
    std::vector<CheckInRewardRule> reward_rules;  // in day order
    bool operator==(const CheckInInfo&) const = default;
};
TINDRA_JSON_RECORD(CheckInInfo, can_sign, already_sign_day, reward_rules);

/// One reward paid by a claim.
struct CheckInResponseRewardData {
    int32_t reward_type = 0;  // 0 coins, anything else cash
    float reward = 0;
    bool operator==(const CheckInResponseRewardData&) const = default;
};
TINDRA_JSON_RECORD(CheckInResponseRewardData, reward_type, reward);

/// The answer to a claim: balances, days claimed and what was paid.
struct CheckInResponseData {
    int32_t current_coins = 0;
    float current_cash = 0;
    int32_t already_sign_day = 0;
    std::vector<CheckInResponseRewardData> reward_list;
    bool operator==(const CheckInResponseData&) const = default;
};
TINDRA_JSON_RECORD(CheckInResponseData, current_coins, current_cash, already_sign_day, reward_list);

}  // namespace tindra
