#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/tasks/TaskProtocol.h"
#include "protocol/JsonRecord.h"

// Wire records of the lotto: the issue in the user information, ticket submission and the draw result.
// Tickets travel as text "[n1,n2,n3,n4,n5,lucky]". Shared with the server.

namespace tindra {

/// Kind of a lotto prize row in a draw result.
enum class LottoWinnerResultRewardType : int32_t { Coin = 0, Cash = 1 };

/// One row of an issue's prize table.
struct LottoRewardRuleInfo {
    int32_t level = 0;      // higher is better
    int32_t match_num = 0;  // numbers to match; 0 for the no-prize row
    float reward = 0;
    int32_t reward_type = 0;  // 0 tokens, 1 cash
    std::string rate;         // shown as it is
    bool operator==(const LottoRewardRuleInfo&) const = default;
};
TINDRA_JSON_RECORD(LottoRewardRuleInfo, level, match_num, reward, reward_type, rate);

/// The lotto's ticket limit and the close of ticket sales before a draw.
struct LottoConfigInfo {
    int32_t max_count = 0;
    int32_t about_add_number_duration = 0;  // seconds before the draw
    bool operator==(const LottoConfigInfo&) const = default;
};
TINDRA_JSON_RECORD(LottoConfigInfo, max_count, about_add_number_duration);

/// The current issue as the user information gives it.
struct LottoInfo {
    std::string issue;
    int64_t draw_time = 0;  // Unix seconds
    int64_t jackpot = 0;
    std::vector<LottoRewardRuleInfo> reward_rules;
    std::optional<LottoConfigInfo> config;  // absent: the held limits stay
    std::vector<std::string> number_list;   // tickets bought, as text
    bool operator==(const LottoInfo&) const = default;
};
TINDRA_JSON_RECORD(LottoInfo, issue, draw_time, jackpot, reward_rules, config, number_list);

/// Submits one ticket: five numbers, then the lucky one.
struct LottoNumberRequest {
    std::vector<int32_t> number;
    bool operator==(const LottoNumberRequest&) const = default;
};
TINDRA_JSON_RECORD(LottoNumberRequest, number);

/// The issue after a submission or a draw.
struct LottoWinnerNextInfo {
    std::string issue;
    int32_t draw_time = 0;  // Unix seconds
    int32_t jackpot = 0;
    std::vector<std::string> number_list;  // tickets bought, as text
    bool operator==(const LottoWinnerNextInfo&) const = default;
};
TINDRA_JSON_RECORD(LottoWinnerNextInfo, issue, draw_time, jackpot, number_list);

/// The answer to a submission: a finished task level and the issue that took the ticket.
struct LottoNumberResponse {
    std::optional<TaskReward> task_reward;
    LottoWinnerNextInfo lotto_info;
    bool operator==(const LottoNumberResponse&) const = default;
};
TINDRA_JSON_RECORD(LottoNumberResponse, task_reward, lotto_info);

/// Asks for the last draw's result.
struct LottoWinnerRequest {
    bool operator==(const LottoWinnerRequest&) const = default;
};
TINDRA_JSON_RECORD(LottoWinnerRequest);

/// The player's balances after a draw.
struct LottoWinnerUserInfo {
    int32_t current_coins = 0;
    float current_cash = 0;
    bool operator==(const LottoWinnerUserInfo&) const = default;
};
TINDRA_JSON_RECORD(LottoWinnerUserInfo, current_coins, current_cash);

/// One prize the player won in a draw.
struct LottoWinnerResultRewardInfo {
    int32_t level = 0;
    int32_t match_num = 0;
    int32_t reward_type = 0;  // a LottoWinnerResultRewardType
    float reward = 0;
    bool operator==(const LottoWinnerResultRewardInfo&) const = default;
};
TINDRA_JSON_RECORD(LottoWinnerResultRewardInfo, level, match_num, reward_type, reward);

/// A draw: the numbers drawn and what the player won.
struct LottoWinnerResultInfo {
    std::vector<int32_t> win_number;  // five normal numbers, then the lucky one
    int32_t win_jackpot = 0;
    float coin_reward = 0;
    float cash_reward = 0;
    std::vector<LottoWinnerResultRewardInfo> reward_list;
    bool operator==(const LottoWinnerResultInfo&) const = default;
};
TINDRA_JSON_RECORD(LottoWinnerResultInfo, win_number, win_jackpot, coin_reward, cash_reward, reward_list);

/// The answer to a draw request: balances, the draw and the next issue.
struct LottoWinnerResponse {
    LottoWinnerUserInfo user_info;
    LottoWinnerResultInfo result;
    LottoWinnerNextInfo next_info;
    bool operator==(const LottoWinnerResponse&) const = default;
};
TINDRA_JSON_RECORD(LottoWinnerResponse, user_info, result, next_info);

}  // namespace tindra
