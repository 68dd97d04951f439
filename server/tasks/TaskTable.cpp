/*
 * Holds the level tables and derives from them the jackpot threshold, each level's reward wheel
 * and the reward record sent to the client. TaskWheel is the single source of the slots, both for
 * the draw and for the list shown, so the two agree in order and amounts.
 */
#include "server/tasks/TaskTable.h"

#include "server/account/Cash.h"

namespace tindra::server {
namespace {

// Scratch levels end on the 5th card of a 10-card batch (5, 15, 35, 75, 145 cards), away from a batch's
// last three, whose Finish answers carry no new card.
constexpr TaskLevel kScratchLevels[] = {{5, 1}, {10, 2}, {20, 3}, {40, 5}, {70, 10}};
// Goals count from the end of the previous level: Lotto levels end after 3, 9, 19, 34 and 54 plays
// in total.
constexpr TaskLevel kLottoLevels[] = {{3, 1}, {6, 2}, {10, 3}, {15, 5}, {20, 10}};
constexpr TaskLevel kSpinLevels[] = {{5, 1}, {10, 2}, {20, 3}, {35, 5}, {50, 10}};
constexpr TaskLevel kRaffleLevels[] = {{5, 1}, {10, 2}, {20, 3}, {40, 5}, {60, 10}};

}  // namespace

// The spans point at constants that live as long as the program, so callers may keep them.
std::span<const TaskLevel> TaskLevels(E_TaskType type) {
    switch (type) {
        case E_TaskType::Scratch:
            return kScratchLevels;
        case E_TaskType::Lotto:
            return kLottoLevels;
        case E_TaskType::LuckySpin:
            return kSpinLevels;
        case E_TaskType::Raffle:
            return kRaffleLevels;
        default:
            return {};
    }
}

// Four tracks of five levels give 20 points; adding a level or a track raises the threshold by
// itself.
std::int32_t JackpotPoints() {
    std::int32_t points = 0;
    for (E_TaskType type : kTaskTracks) points += static_cast<std::int32_t>(TaskLevels(type).size());
    return points;
}

std::vector<TaskWheelSlot> TaskWheel(E_TaskType type, std::int32_t level) {
    std::span<const TaskLevel> levels = TaskLevels(type);
    std::int64_t topCents = 0;
    // A level outside the table leaves the top slot at 0 cents instead of reading past the array.
    if (level >= 1 && static_cast<std::size_t>(level) <= levels.size()) {
        topCents = levels[static_cast<std::size_t>(level) - 1].topCashDollars * std::int64_t{100};
    }
    // Small prizes are likely and the top cash rare; tokens and cash alternate round the wheel.
    const std::int64_t scale = level;
    // The weights add up to 100, so each reads as a percentage and the top cash has 1. For level 3
    // the token slots pay 300, 900, 1500 and 3000, the small cash slots 15, 30 and 60 cents, and a
    // top of 3 dollars is 300 cents.
    return {{0, 100 * scale, 30}, {1, 5 * scale, 20},  {0, 300 * scale, 20}, {1, topCents, 1},
            {0, 500 * scale, 12}, {1, 10 * scale, 10}, {0, 1000 * scale, 5}, {1, 20 * scale, 2}};
}

TaskReward TaskLevelReward(E_TaskType type, std::int32_t level) {
    std::span<const TaskLevel> levels = TaskLevels(type);
    TaskReward reward;
    reward.maxLevel = static_cast<std::int32_t>(levels.size());
    reward.current_level = level;
    if (level >= 1 && static_cast<std::size_t>(level) <= levels.size()) {
        reward.reward_cash = static_cast<float>(levels[static_cast<std::size_t>(level) - 1].topCashDollars);
    }
    for (const TaskWheelSlot& slot : TaskWheel(type, level)) {
        float amount = slot.rewardType == 1 ? CashDollars(slot.amount) : static_cast<float>(slot.amount);
        reward.reward_list.push_back({amount, slot.rewardType});
    }
    return reward;
}

}  // namespace tindra::server
