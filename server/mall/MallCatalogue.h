#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/mall/MallProtocol.h"
#include "server/core/storage/Transaction.h"

namespace tindra::server {

/// Kinds of catalogue rewards, as the wire's `type`.
inline constexpr std::int32_t kRewardAmazon = 0;
inline constexpr std::int32_t kRewardPurlow = 1;
inline constexpr std::int32_t kRewardPayPal = 2;

/// The one payout channel, and the least a cash-out from the balance may be.
inline constexpr const char* kPayPalChannel = "PayPal";
inline constexpr std::int64_t kMinCashOutCents = 1000;

/// One row of the catalogue (mall_rewards). Each reward has a stock per server day, refilled at midnight.
struct CatalogueReward {
    std::int64_t id = 0;
    std::string name;
    std::int64_t valueCents = 0;
    std::int64_t price = 0;  // tokens
    std::string describe;
    std::string link;
    std::int32_t type = kRewardAmazon;
    std::int64_t dailyStock = 0;
};

/// The catalogue in display order with today's stock left, as the wire lists it.
std::vector<MallRewardInfo> ListCatalogue(Transaction& tx, std::int64_t now);
/// The reward with that id, if any.
std::optional<CatalogueReward> FindReward(Transaction& tx, std::int64_t id);
/// Items of the reward left on the day of `now`.
std::int64_t StockLeft(Transaction& tx, const CatalogueReward& reward, std::int64_t now);
/// Takes one item of today's stock (the caller has checked StockLeft) and drops the counts of earlier days.
void TakeStock(Transaction& tx, std::int64_t rewardId, std::int64_t now);
/// The wire record of a reward with `inventory` left.
MallRewardInfo ToRewardInfo(const CatalogueReward& reward, std::int64_t inventory);

}  // namespace tindra::server
