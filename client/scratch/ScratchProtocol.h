#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "client/tasks/TaskProtocol.h"
#include "protocol/JsonRecord.h"

// Wire records of the scratch card exchange. Shared with the server.

namespace tindra {

/// What a scratch exchange reports; its value goes out as the request's `action`.
enum class E_ScratchDataUpdateMode : int32_t { Get = 0, Finish = 1, Discard = 2, EasterEgg = 3 };

}  // namespace tindra

namespace tindra::ScratchProtocol {

/// Asks for cards or reports what happened to the current one.
struct ScratchRequest {
    int32_t action = 0;  // an E_ScratchDataUpdateMode
    int32_t is_rv = 0;   // 0 or 1
    bool operator==(const ScratchRequest&) const = default;
};
TINDRA_JSON_RECORD(ScratchRequest, action, is_rv);

/// The card supply's cool-down and expiry after an exchange.
struct ScratchInfo {
    int32_t is_cd = 0;              // 1 while the supply cools down
    int32_t cd_end_time = 0;        // Unix seconds
    int32_t card_expired_time = 0;  // Unix seconds
    bool operator==(const ScratchInfo&) const = default;
};
TINDRA_JSON_RECORD(ScratchInfo, is_cd, cd_end_time, card_expired_time);

/// The player's balances and cards left after an exchange.
struct ScratchUserInfo {
    int32_t current_coins = 0;
    float current_cash = 0;
    int32_t current_scratch_count = 0;
    bool operator==(const ScratchUserInfo&) const = default;
};
TINDRA_JSON_RECORD(ScratchUserInfo, current_coins, current_cash, current_scratch_count);

/// The prize printed on a card's cover and how many lucky symbols win it.
struct CoverInfo {
    float reward = 0;
    int32_t reward_type = 0;  // index of the cover's money picture
    int32_t need_match_count = 0;
    bool operator==(const CoverInfo&) const = default;
};
TINDRA_JSON_RECORD(CoverInfo, reward, reward_type, need_match_count);

/// One prize cell of a card as the server sends it.
struct ScratchReward {
    float reward = 0;
    int32_t reward_type = 0;  // 0 tokens, 1 cash
    bool operator==(const ScratchReward&) const = default;
};
TINDRA_JSON_RECORD(ScratchReward, reward, reward_type);

/// What a card pays and shows under its cover.
struct ScratchResult {
    int32_t cover_match_count = 0;
    int32_t win_cover_reward = 0;  // 1 = the cover prize is won
    int32_t coin_reward = 0;
    float cash_reward = 0;
    std::vector<ScratchReward> reward_list;
    bool operator==(const ScratchResult&) const = default;
};
TINDRA_JSON_RECORD(ScratchResult, cover_match_count, win_cover_reward, coin_reward, cash_reward, reward_list);

/// One card the server decided.
struct CardInfo {
    CoverInfo cover_info;
    ScratchResult result;
    bool operator==(const CardInfo&) const = default;
};
TINDRA_JSON_RECORD(CardInfo, cover_info, result);

/// The answer of a scratch exchange: supply state, balances, the next cards and a finished task level.
struct ScratchResponse {
    ScratchInfo scratch_info;
    ScratchUserInfo user_info;
    std::vector<CardInfo> card_list;
    std::optional<TaskReward> task_reward;
    bool operator==(const ScratchResponse&) const = default;
};
TINDRA_JSON_RECORD(ScratchResponse, scratch_info, user_info, card_list, task_reward);

}  // namespace tindra::ScratchProtocol
