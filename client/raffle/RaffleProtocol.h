#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/tasks/TaskProtocol.h"
#include "protocol/JsonRecord.h"

// Wire records of the raffles: their state in the user information, buying and doubling tickets, and draw
// winners. A raffle `type` is 1 hourly, 2 daily, 3 weekly, 4 monthly. Shared with the server.

namespace tindra {

/// The result of one draw: who won and what.
struct RaffleWinnerRewardInfo {
    int32_t type = 0;
    int32_t is_self = 0;      // 1 when the player won
    int32_t reward_cash = 0;  // whole dollars
    std::string user_name;
    std::string user_avatar;
    bool operator==(const RaffleWinnerRewardInfo&) const = default;
};
TINDRA_JSON_RECORD(RaffleWinnerRewardInfo, type, is_self, reward_cash, user_name, user_avatar);

/// The player's tickets and free entry for the next draw of one raffle.
struct RaffleItemInfo {
    int32_t type = 0;
    int32_t count = 0;
    int32_t has_free = 0;   // 1 once the free entry was used
    int32_t draw_time = 0;  // Unix seconds; 0 or less: none given
    bool operator==(const RaffleItemInfo&) const = default;
};
TINDRA_JSON_RECORD(RaffleItemInfo, type, count, has_free, draw_time);

/// One raffle's settings.
struct RaffleConfig {
    int32_t type = 0;
    std::string name;
    float cash = 0;             // prize in dollars
    int32_t draw_interval = 0;  // hours
    int32_t max_count = 0;
    int32_t max_buy_count = 0;  // tickets per purchase
    int32_t price = 0;          // coins per ticket
    bool operator==(const RaffleConfig&) const = default;
};
TINDRA_JSON_RECORD(RaffleConfig, type, name, cash, draw_interval, max_count, max_buy_count, price);

/// The raffles as the user information gives them.
struct RaffleInfo {
    std::vector<RaffleWinnerRewardInfo> winner_list;  // draws the player has not seen yet
    std::vector<RaffleItemInfo> ticker_list;
    std::vector<int32_t> free_wheel_config;  // numbers on the free-entry wheel, in slot order
    std::vector<RaffleConfig> config;
    bool operator==(const RaffleInfo&) const = default;
};
TINDRA_JSON_RECORD(RaffleInfo, winner_list, ticker_list, free_wheel_config, config);

/// Buys tickets with coins or takes the free entry.
struct RaffleBuyRequest {
    int32_t type = 0;
    int32_t buy_type = 0;  // 0 free entry, 1 coins
    int32_t count = 0;     // 0 for the free entry
    bool operator==(const RaffleBuyRequest&) const = default;
};
TINDRA_JSON_RECORD(RaffleBuyRequest, type, buy_type, count);

/// The answer to a purchase or free entry.
struct RaffleBuyResponse {
    int32_t type = 0;
    int32_t buy_type = 0;
    int32_t buy_count = 0;  // tickets added; for the free entry the number the free wheel shows
    int32_t current_coins = 0;
    int32_t ticket_count = 0;  // tickets now held for the next draw
    std::optional<TaskReward> task_reward;
    bool operator==(const RaffleBuyResponse&) const = default;
};
TINDRA_JSON_RECORD(RaffleBuyResponse, type, buy_type, buy_count, current_coins, ticket_count, task_reward);

/// Doubles the last purchase after a rewarded video.
struct RaffleBuyDoubleRequest {
    int32_t type = 0;
    bool operator==(const RaffleBuyDoubleRequest&) const = default;
};
TINDRA_JSON_RECORD(RaffleBuyDoubleRequest, type);

/// The answer to a doubling.
struct RaffleBuyDoubleResponse {
    int32_t type = 0;
    int32_t current_coins = 0;
    int32_t add_count = 0;
    int32_t ticket_count = 0;
    std::optional<TaskReward> task_reward;
    bool operator==(const RaffleBuyDoubleResponse&) const = default;
};
TINDRA_JSON_RECORD(RaffleBuyDoubleResponse, type, current_coins, add_count, ticket_count, task_reward);

/// Asks who won a raffle's last draw.
struct RaffleWinnerRequest {
    int32_t type = 0;
    bool operator==(const RaffleWinnerRequest&) const = default;
};
TINDRA_JSON_RECORD(RaffleWinnerRequest, type);

/// A raffle's next draw in a winner answer.
struct RaffleWinnerNextInfo {
    int32_t type = 0;
    int32_t count = 0;
    int32_t has_free = 0;
    int32_t draw_time = 0;
    bool operator==(const RaffleWinnerNextInfo&) const = default;
};
TINDRA_JSON_RECORD(RaffleWinnerNextInfo, type, count, has_free, draw_time);

/// The answer to a winner request.
struct RaffleWinnerResponse {
    float current_cash = 0;  // dollars with cents, the prize of a won draw included
    RaffleWinnerRewardInfo reward_info;
    RaffleWinnerNextInfo next_info;
    bool operator==(const RaffleWinnerResponse&) const = default;
};
TINDRA_JSON_RECORD(RaffleWinnerResponse, current_cash, reward_info, next_info);

/// A free entry on its own; the free entry goes out as a RaffleBuyRequest instead.
struct RaffleBuyFreeRequest {
    int32_t type = 0;
    int32_t buy_type = 0;
    bool operator==(const RaffleBuyFreeRequest&) const = default;
};
TINDRA_JSON_RECORD(RaffleBuyFreeRequest, type, buy_type);

}  // namespace tindra
