#pragma once

#include <cstdint>
#include <vector>

#include "protocol/JsonRecord.h"

// Wire records of the task exchanges, and the task reward that game answers carry. Shared with the server.

namespace tindra {

/// The four task tracks; the game whose plays a track counts.
enum class E_TaskType : int32_t { None = 0, Scratch = 1, Lotto = 2, LuckySpin = 3, Raffle = 4 };

/// What a task reward request claims: a finished level or the jackpot.
enum class E_TaskRewardType : int32_t { Level = 0, JackPot = 1 };

/// The player's lucky points towards the jackpot.
struct TaskTotolInfo {
    int32_t max_level = 0;      // points needed for the jackpot
    int32_t current_level = 0;  // points held
    int32_t jackpot_coins = 0;
    int32_t get_jackpot_reward = 0;  // 1 once the jackpot was claimed
    int32_t rank = 0;
    bool operator==(const TaskTotolInfo&) const = default;
};
TINDRA_JSON_RECORD(TaskTotolInfo, max_level, current_level, jackpot_coins, get_jackpot_reward, rank);

/// One task track's progress.
struct TaskInfo {
    int32_t type = 0;  // an E_TaskType
    int32_t max_level = 0;
    int32_t current_level = 0;    // levels finished
    int32_t next_level_goal = 0;  // plays the current level needs
    int32_t current_count = 0;    // plays counted towards it
    int32_t reward_cash = 0;      // whole dollars
    bool operator==(const TaskInfo&) const = default;
};
TINDRA_JSON_RECORD(TaskInfo, type, max_level, current_level, next_level_goal, current_count, reward_cash);

/// The whole task status: the jackpot summary and one entry per track.
struct TaskStatus {
    TaskTotolInfo total_info;
    std::vector<TaskInfo> task_list;
    bool operator==(const TaskStatus&) const = default;
};
TINDRA_JSON_RECORD(TaskStatus, total_info, task_list);

/// One slot of a level's reward wheel.
struct TaskRewardItem {
    float reward = 0;
    int32_t reward_type = 0;  // 0 tokens, 1 cash, 2 free spin, 3..6 hourly/daily/weekly/monthly raffle ticket
    bool operator==(const TaskRewardItem&) const = default;
};
TINDRA_JSON_RECORD(TaskRewardItem, reward, reward_type);

/// A level just finished, carried by the game answer that finished it; its list is the reward wheel.
struct TaskReward {
    int32_t maxLevel = 0;
    int32_t current_level = 0;
    float reward_cash = 0;
    std::vector<TaskRewardItem> reward_list;
    bool operator==(const TaskReward&) const = default;
};
TINDRA_JSON_RECORD(TaskReward, maxLevel, current_level, reward_cash, reward_list);

/// Claims a level reward or the jackpot.
struct TaskRewardRequest {
    int32_t type = 0;  // an E_TaskRewardType
    bool operator==(const TaskRewardRequest&) const = default;
};
TINDRA_JSON_RECORD(TaskRewardRequest, type);

/// A raffle's ticket total after a task prize paid raffle tickets.
struct TicketInfo {
    int32_t type = 0;  // raffle: 1 hourly, 2 daily, 3 weekly, 4 monthly
    int32_t count = 0;
    int32_t has_free = 0;
    int32_t draw_time = 0;
    bool operator==(const TicketInfo&) const = default;
};
TINDRA_JSON_RECORD(TicketInfo, type, count, has_free, draw_time);

/// The prize a task reward claim won, and the balances after it.
struct TaskRewardResponse {
    int32_t reward_index = 0;  // winning slot of the reward list, from 0
    float reward = 0;
    int32_t reward_type = 0;  // numbered as TaskRewardItem::reward_type
    int32_t current_coins = 0;
    // A balance with cents: a whole-dollar field would drop them from the player's cash.
    float current_cash = 0;
    TicketInfo ticket_info;
    bool operator==(const TaskRewardResponse&) const = default;
};
TINDRA_JSON_RECORD(TaskRewardResponse, reward_index, reward, reward_type, current_coins, current_cash,
                   ticket_info);

}  // namespace tindra
