#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "client/spin/WheelServerProtocol.h"

// The Lucky Spin's limits and slot table. The client draws its wheel from reward_list, one entry per slot
// of its view (eight slots of 45°), and reads any reward_type but 0 and 1 as free spins.

namespace tindra::server {

/// One slot of the wheel: the prize, its weight in the draw and the chance published for it.
struct WheelSlot {
    SpinRewardType kind = SpinRewardType::Coin;  // Coin, Cash or FreeSpin
    std::int64_t amount = 0;                     // tokens, cents of cash, or free spins
    double weight = 0;
    std::string_view rate;
};

/// The slots in wheel order; the weights add up to 100, so each rate is its weight in percent.
inline constexpr std::array<WheelSlot, 8> kWheelSlots{{
    {SpinRewardType::Coin, 100, 24, "24%"},
    {SpinRewardType::Cash, 10, 15, "15%"},
    {SpinRewardType::FreeSpin, 1, 10, "10%"},
    {SpinRewardType::Coin, 500, 12, "12%"},
    {SpinRewardType::Cash, 50, 6, "6%"},
    {SpinRewardType::FreeSpin, 2, 5, "5%"},
    {SpinRewardType::Coin, 50, 26, "26%"},
    {SpinRewardType::Cash, 100, 2, "2%"},
}};

/// The client shows every slot type but coins and cash as free spins, so the table holds no other kind.
constexpr bool WheelShowsEverySlot() {
    for (const WheelSlot& slot : kWheelSlots) {
        if (slot.kind != SpinRewardType::Coin && slot.kind != SpinRewardType::Cash &&
            slot.kind != SpinRewardType::FreeSpin) {
            return false;
        }
    }
    return true;
}
static_assert(WheelShowsEverySlot());

/// Daily allowances, the coin price and the video-spin recovery.
inline constexpr WheelConfigInfo kWheelConfig{
    .reward_count = static_cast<std::int32_t>(kWheelSlots.size()),
    .daily_free_count = 3,
    .coin_spin_max = 10,
    .coin_spin_cosh = 200,
    .rv_spin_count = 5,
    .rv_recover_max = 3,
    .rv_recover_start = 5,
    .rv_recover_duration = 1800,
    .rv_recover_count = 1,
};

}  // namespace tindra::server
