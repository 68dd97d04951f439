#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "client/raffle/RaffleProtocol.h"
#include "server/core/storage/Transaction.h"

namespace tindra::server {

class ServerRandom;

/// Settles every draw due by `now` that has tickets, oldest first: one winner among all tickets of all
/// players, each ticket one chance, paid the prize with Credit on the winner's account. Every raffle
/// request runs it first, so a draw is settled by whichever request comes after its time, once.
void SettleRaffleDraws(Transaction& tx, ServerRandom& random, std::int64_t now);

/// A settled draw's result as `viewerId` sees it (is_self), or nothing when the draw had no tickets.
std::optional<RaffleWinnerRewardInfo> DrawResult(Transaction& tx, std::int32_t type, std::int64_t drawTime,
                                                 std::int64_t viewerId);

/// The earliest settled draw of `type` in which the caller held tickets and has not seen the result.
std::optional<std::int64_t> UnseenDraw(Transaction& tx, std::int64_t accountId, std::int32_t type);
void MarkSeen(Transaction& tx, std::int64_t accountId, std::int32_t type, std::int64_t drawTime);

/// The results of every settled draw the caller held tickets in and has not seen, oldest first; they
/// count as seen from now on.
std::vector<RaffleWinnerRewardInfo> TakeUnseenResults(Transaction& tx, std::int64_t accountId);

}  // namespace tindra::server
