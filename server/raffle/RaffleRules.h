#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The four raffles and the free-entry wheel. Draws fall at fixed steps of draw_interval from an anchor,
// because the client schedules each next draw as the last one plus draw_interval hours: so "monthly" is
// every 30 days, and weekly draws fall on Mondays at midnight UTC.

namespace tindra::server {

/// One raffle's rules.
struct RaffleKind {
    std::int32_t type = 0;  // 1 hourly, 2 daily, 3 weekly, 4 monthly
    std::string_view name;
    std::int64_t prizeCents = 0;   // paid to the one winner of each draw
    std::int64_t period = 0;       // seconds between draws
    std::int64_t anchor = 0;       // a draw time; the others are anchor + k * period
    std::int32_t maxCount = 0;     // tickets one player may buy with coins for one draw
    std::int32_t maxBuyCount = 0;  // tickets in one purchase
    std::int32_t price = 0;        // tokens per ticket
};

/// Seconds in an hour; `draw_interval` is in hours.
inline constexpr std::int64_t kHour = 3600;
inline constexpr std::array<RaffleKind, 4> kRaffles{{
    {1, "Hourly", 100, kHour, 0, 50, 10, 10},
    {2, "Daily", 1000, 24 * kHour, 0, 200, 20, 50},
    {3, "Weekly", 5000, 7 * 24 * kHour, 4 * 24 * kHour, 500, 50, 100},  // 5 January 1970 was a Monday
    {4, "Monthly", 50000, 30 * 24 * kHour, 0, 1000, 50, 200},
}};

/// Weights of the free-entry wheel's slots; slot i shows the number i + 1, which is also the number of
/// tickets it gives (the client lands on the slot numbered by the answer's buy_count).
inline constexpr std::array<double, 9> kFreeEntryWeights{30, 25, 15, 10, 8, 5, 4, 2, 1};

/// The raffle of that wire type, or null.
const RaffleKind* FindRaffle(std::int32_t type);
/// The first draw of `kind` after `now`: the draw whose tickets are sold at `now`.
std::int64_t NextDrawTime(const RaffleKind& kind, std::int64_t now);
/// The last draw of `kind` at or before `now`.
std::int64_t LastDrawTime(const RaffleKind& kind, std::int64_t now);

}  // namespace tindra::server
