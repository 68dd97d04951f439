#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The lotto's rules: one issue a day drawn at midnight UTC, tickets of five different normal numbers and
// a lucky number, and the prize table by score (normal numbers matched, plus one for the lucky number).

namespace tindra::server {

/// Normal numbers on a ticket and in a draw; the lucky number follows them.
inline constexpr std::int32_t kLottoNormalCount = 5;
inline constexpr std::int32_t kLottoNormalMax = 58;  // normal numbers are 0..58
inline constexpr std::int32_t kLottoLuckyMax = 28;   // the lucky number is 0..28
/// Tickets one player may hold in one issue (the client shows three).
inline constexpr std::int32_t kLottoMaxTickets = 3;
/// An issue stops taking tickets this many seconds before its draw.
inline constexpr std::int32_t kLottoCloseSeconds = 600;
/// The jackpot every issue shows and pays for a full score, in dollars.
inline constexpr std::int64_t kLottoJackpotDollars = 10000;

/// One row of the prize table; the rates are the exact odds of each score.
struct LottoPrize {
    std::int32_t level = 0;
    std::int32_t score = 0;   // the row's match_num
    std::int32_t kind = 0;    // 0 tokens, 1 cash
    std::int64_t amount = 0;  // tokens, or cents of cash
    std::string_view rate;
};

/// Highest level first; the last row is the no-prize row.
inline constexpr std::array<LottoPrize, 7> kLottoPrizes{{
    {6, 6, 1, kLottoJackpotDollars * 100, "1 in 145,185,194"},
    {5, 5, 1, 10000, "1 in 487,199"},
    {4, 4, 1, 500, "1 in 6,639"},
    {3, 3, 0, 1000, "1 in 224"},
    {2, 2, 0, 100, "1 in 17"},
    {1, 1, 0, 20, "1 in 3.06"},
    {0, 0, 0, 0, "1 in 1.64"},
}};

}  // namespace tindra::server
