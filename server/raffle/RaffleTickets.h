#pragma once

#include <cstdint>
#include <optional>

#include "client/raffle/RaffleProtocol.h"
#include "server/core/storage/Transaction.h"

namespace tindra::server {

struct RaffleKind;

/// One player's tickets in one draw of one raffle.
struct RaffleEntry {
    std::int32_t count = 0;    // every ticket held: free, bought, doubled, won
    std::int32_t bought = 0;   // tickets bought with coins, which max_count limits
    std::int32_t hasFree = 0;  // 1 once the free entry was used
};

/// The caller's entry in the draw at `drawTime`; an empty one when there is none.
RaffleEntry LoadEntry(Transaction& tx, std::int64_t accountId, std::int32_t type, std::int64_t drawTime);
void SaveEntry(Transaction& tx, std::int64_t accountId, std::int32_t type, std::int64_t drawTime,
               const RaffleEntry& entry);

/// The caller's state in the draw of `kind` that sells tickets at `now`.
RaffleItemInfo CurrentItem(Transaction& tx, std::int64_t accountId, const RaffleKind& kind, std::int64_t now);

/// Adds `count` tickets to the caller's entry in the current draw of raffle `type` (1..4) without a price
/// or a limit: for prizes that pay tickets (task rewards). Returns the entry after, or nothing for an
/// unknown type or a count below 1 (then nothing is written). Inside `tx`, any worker thread.
std::optional<RaffleItemInfo> AddRaffleTickets(Transaction& tx, std::int64_t accountId, std::int32_t type,
                                               std::int32_t count, std::int64_t now);

/// The caller's last coin purchase in a draw, for doubling.
struct RafflePurchase {
    std::int64_t id = 0;
    std::int32_t count = 0;
    bool doubled = false;
};
void StorePurchase(Transaction& tx, std::int64_t accountId, std::int32_t type, std::int64_t drawTime,
                   std::int32_t count);
std::optional<RafflePurchase> LastPurchase(Transaction& tx, std::int64_t accountId, std::int32_t type,
                                           std::int64_t drawTime);
void MarkDoubled(Transaction& tx, std::int64_t purchaseId);

}  // namespace tindra::server
