#pragma once

#include <cstdint>

namespace tindra::server {

/// The issue no longer takes tickets: its sales closed before the draw (the client's own code).
inline constexpr std::int32_t kCodeLottoIssueClosed = 1007;
/// The ticket is not five different numbers 0..58 and a lucky number 0..28; `msg` says what is wrong.
inline constexpr std::int32_t kCodeLottoBadTicket = 1044;
/// The caller already holds kLottoMaxTickets tickets in this issue.
inline constexpr std::int32_t kCodeLottoTicketLimit = 1045;
/// The caller has no tickets in a drawn issue that are not yet revealed.
inline constexpr std::int32_t kCodeLottoNothingToReveal = 1046;
// A reveal whose token prizes would pass kMaxCoins answers kCodePrizeOverTokenLimit (server/rewards).

}  // namespace tindra::server
