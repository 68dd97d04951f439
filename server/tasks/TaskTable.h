#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "client/tasks/TaskProtocol.h"

// The task tracks' levels and level rewards. Fixed tables: every account plays the same tracks.

namespace tindra::server {

/// One level of a track: the plays it needs and the cash its wheel's top slot pays.
struct TaskLevel {
    std::int32_t goal = 0;
    std::int32_t topCashDollars = 0;
};

/// One slot of a level's reward wheel. `amount` is tokens for reward type 0, cents for type 1.
struct TaskWheelSlot {
    std::int32_t rewardType = 0;  // 0 tokens, 1 cash
    std::int64_t amount = 0;
    double weight = 0;
};

/// The tracks in the order /v1/task/status lists them.
inline constexpr E_TaskType kTaskTracks[] = {E_TaskType::Scratch, E_TaskType::Lotto, E_TaskType::LuckySpin,
                                             E_TaskType::Raffle};

/// The tokens the jackpot pays.
inline constexpr std::int32_t kJackpotCoins = 100000;

/// The levels of a track, first level first; empty for None and for values outside E_TaskType.
std::span<const TaskLevel> TaskLevels(E_TaskType type);

/// Lucky points the jackpot needs: one per level of every track, so it opens when all tracks are done.
std::int32_t JackpotPoints();

/// The reward wheel of `level` (from 1) of `type`; every level has the same slot layout, amounts grow
/// with the level, and the top cash slot pays the level's topCashDollars.
std::vector<TaskWheelSlot> TaskWheel(E_TaskType type, std::int32_t level);

/// The record a game answer carries when `level` of `type` has just been finished.
TaskReward TaskLevelReward(E_TaskType type, std::int32_t level);

}  // namespace tindra::server
