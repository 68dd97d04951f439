/*
 * Reads the reward catalogue and counts the items taken from it per server day. The stock left is
 * never stored: StockLeft subtracts the day's count from the reward's daily stock, and TakeStock
 * raises that count. Both take the day from StartOfDay, so they agree on the row they use.
 */
#include "server/mall/MallCatalogue.h"

#include <algorithm>
#include <cstdint>

#include "server/account/Cash.h"
#include "server/core/ServerClock.h"

namespace tindra::server {
namespace {

// FromRow reads these columns by position, so a change in their order or number must be made there
// too.
constexpr const char* kSelectReward =
    "SELECT id, name, value_cents, price, describe, link, type, daily_stock FROM mall_rewards";

CatalogueReward FromRow(const SqlRow& row) {
    return {row.Int(0),
            row.Text(1),
            row.Int(2),
            row.Int(3),
            row.Text(4),
            row.Text(5),
            static_cast<std::int32_t>(row.Int(6)),
            row.Int(7)};
}

std::int64_t Taken(Transaction& tx, std::int64_t rewardId, std::int64_t day) {
    auto row = tx.QueryOne("SELECT taken FROM mall_stock WHERE reward_id = ? AND day = ?", {rewardId, day});
    // No row means nothing was taken that day, which is how the stock refills at midnight without
    // any write.
    return row ? row->Int(0) : 0;
}

}  // namespace

std::vector<MallRewardInfo> ListCatalogue(Transaction& tx, std::int64_t now) {
    std::vector<MallRewardInfo> list;
    for (const SqlRow& row : tx.Query(std::string(kSelectReward) + " ORDER BY position, id")) {
        CatalogueReward reward = FromRow(row);
        list.push_back(ToRewardInfo(reward, StockLeft(tx, reward, now)));
    }
    return list;
}

std::optional<CatalogueReward> FindReward(Transaction& tx, std::int64_t id) {
    auto row = tx.QueryOne(std::string(kSelectReward) + " WHERE id = ?", {id});
    if (!row) return std::nullopt;
    return FromRow(*row);
}

std::int64_t StockLeft(Transaction& tx, const CatalogueReward& reward, std::int64_t now) {
    // Held at zero: a daily stock of 10 with 12 taken gives 0, not -2.
    return std::max<std::int64_t>(0, reward.dailyStock - Taken(tx, reward.id, StartOfDay(now)));
}

void TakeStock(Transaction& tx, std::int64_t rewardId, std::int64_t now) {
    std::int64_t day = StartOfDay(now);
    tx.Execute("DELETE FROM mall_stock WHERE day < ?", {day});
    // The day's first item inserts a count of 1; later ones hit the (reward_id, day) key and add
    // 1.
    tx.Execute(
        "INSERT INTO mall_stock (reward_id, day, taken) VALUES (?, ?, 1)"
        " ON CONFLICT (reward_id, day) DO UPDATE SET taken = mall_stock.taken + 1",
        {rewardId, day});
}

MallRewardInfo ToRewardInfo(const CatalogueReward& reward, std::int64_t inventory) {
    // The inventory is capped at INT32_MAX before the cast, so a larger stock cannot wrap to a
    // negative number.
    return {static_cast<std::int32_t>(reward.id),
            reward.name,
            CashDollars(reward.valueCents),
            0,
            static_cast<float>(reward.price),
            reward.describe,
            reward.link,
            reward.type,
            static_cast<std::int32_t>(std::min<std::int64_t>(inventory, INT32_MAX))};
}

}  // namespace tindra::server
