/*
 * Keeps raffle entries and coin purchases in the store, both keyed by account, raffle type and
 * draw time. An entry changes by loading its row, editing it and saving it whole, so load and save
 * belong in the same transaction. NextDrawTime picks the current draw, so tickets for a new draw
 * go to a row of their own and older rows stay as they were. Each purchase is a separate row, and
 * LastPurchase supplies the id that MarkDoubled needs.
 */
#include "server/raffle/RaffleTickets.h"

#include "server/raffle/RaffleRules.h"

namespace tindra::server {

RaffleEntry LoadEntry(Transaction& tx, std::int64_t accountId, std::int32_t type, std::int64_t drawTime) {
    auto row = tx.QueryOne(
        "SELECT count, bought, has_free FROM raffle_entries WHERE account_id = ? AND type = ? AND draw_time "
        "= ?",
        {accountId, type, drawTime});
    // No row means no tickets yet: the entry is all zeros, so a caller can add to it without a
    // special case.
    if (!row) return {};
    return RaffleEntry{static_cast<std::int32_t>(row->Int(0)), static_cast<std::int32_t>(row->Int(1)),
                       static_cast<std::int32_t>(row->Int(2))};
}

void SaveEntry(Transaction& tx, std::int64_t accountId, std::int32_t type, std::int64_t drawTime,
               const RaffleEntry& entry) {
    // Writes absolute values, not increments: saving an entry that was not loaded first would
    // overwrite the stored counts.
    tx.Execute(
        "INSERT INTO raffle_entries (account_id, type, draw_time, count, bought, has_free) VALUES (?, ?, ?, "
        "?, ?, ?)"
        " ON CONFLICT (account_id, type, draw_time) DO UPDATE SET count = excluded.count,"
        " bought = excluded.bought, has_free = excluded.has_free",
        {accountId, type, drawTime, entry.count, entry.bought, entry.hasFree});
}

RaffleItemInfo CurrentItem(Transaction& tx, std::int64_t accountId, const RaffleKind& kind,
                           std::int64_t now) {
    std::int64_t drawTime = NextDrawTime(kind, now);
    RaffleEntry entry = LoadEntry(tx, accountId, kind.type, drawTime);
    return RaffleItemInfo{kind.type, entry.count, entry.hasFree, static_cast<std::int32_t>(drawTime)};
}

std::optional<RaffleItemInfo> AddRaffleTickets(Transaction& tx, std::int64_t accountId, std::int32_t type,
                                               std::int32_t count, std::int64_t now) {
    const RaffleKind* kind = FindRaffle(type);
    if (!kind || count < 1) return std::nullopt;
    std::int64_t drawTime = NextDrawTime(*kind, now);
    RaffleEntry entry = LoadEntry(tx, accountId, type, drawTime);
    // Only count grows, so granted tickets leave the purchase limit alone: 5 held with 2 bought,
    // plus 3, becomes 8 held with 2 bought.
    entry.count += count;
    SaveEntry(tx, accountId, type, drawTime, entry);
    // The same `now` leads to the same draw, so this reads back the row just saved.
    return CurrentItem(tx, accountId, *kind, now);
}

void StorePurchase(Transaction& tx, std::int64_t accountId, std::int32_t type, std::int64_t drawTime,
                   std::int32_t count) {
    tx.Execute("INSERT INTO raffle_purchases (account_id, type, draw_time, count) VALUES (?, ?, ?, ?)",
               {accountId, type, drawTime, count});
}

std::optional<RafflePurchase> LastPurchase(Transaction& tx, std::int64_t accountId, std::int32_t type,
                                           std::int64_t drawTime) {
    // A draw can have several purchases; the highest id is the latest one.
    auto row = tx.QueryOne(
        "SELECT id, count, doubled FROM raffle_purchases WHERE account_id = ? AND type = ? AND draw_time = ?"
        " ORDER BY id DESC LIMIT 1",
        {accountId, type, drawTime});
    if (!row) return std::nullopt;
    return RafflePurchase{row->Int(0), static_cast<std::int32_t>(row->Int(1)), row->Int(2) != 0};
}

void MarkDoubled(Transaction& tx, std::int64_t purchaseId) {
    tx.Execute("UPDATE raffle_purchases SET doubled = 1 WHERE id = ?", {purchaseId});
}

}  // namespace tindra::server
