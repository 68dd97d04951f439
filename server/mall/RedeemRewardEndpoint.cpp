/*
 * Registers /v1/redeem/reward, which buys one catalogue reward with tokens: it finds the reward,
 * checks today's stock, takes the price, reduces the stock and stores the redemption that the mall
 * history later reads.
 */
#include "client/mall/MallProtocol.h"
#include "server/account/Cash.h"
#include "server/account/Ledger.h"
#include "server/mall/MallCatalogue.h"
#include "server/mall/MallCodes.h"
#include "server/mall/MallEndpoints.h"

namespace tindra::server {

void AddRedeemRewardEndpoint(EndpointRegistry& endpoints) {
    using Answer = Reply<MallRewardRedeemInfo>;
    endpoints.Add<MallRewardRedeemRequest, MallRewardRedeemInfo>(
        "/v1/redeem/reward", TokenRule::Required,
        [](RequestContext& context, const MallRewardRedeemRequest& request) {
            std::optional<CatalogueReward> reward = FindReward(context.tx, request.reward_id);
            if (!reward) return Answer::Refuse(kCodeUnknownReward, "no reward has this id");
            // Read before TakeStock, hence the left - 1 in the answer: with 3 left, the buyer sees
            // 2.
            std::int64_t left = StockLeft(context.tx, *reward, context.now);
            if (left <= 0) return Answer::Refuse(kCodeOutOfStock, "this reward is out of stock today");
            // Payment is the last step that can refuse, so stock is taken and a redemption stored
            // only for a paid reward.
            std::optional<Balance> balance = Credit(context, -reward->price, 0, "mall.redeem");
            if (!balance) return Answer::Refuse(kCodeNotEnoughTokens, "not enough tokens for this reward");

            TakeStock(context.tx, reward->id, context.now);
            // Name, value and type are copied into the row, so the history does not depend on the
            // catalogue entry staying the same.
            context.tx.Execute(
                "INSERT INTO mall_redemptions (account_id, reward_id, name, value_cents, type, price, time)"
                " VALUES (?, ?, ?, ?, ?, ?, ?)",
                {context.accountId, reward->id, reward->name, reward->valueCents, reward->type, reward->price,
                 context.now});
            // Gift card codes come with the end of the review; a PayPal reward waits for PayPal details.
            return Answer::Ok({CashDollars(balance->cashCents), static_cast<std::int32_t>(balance->coins),
                               static_cast<std::int32_t>(left - 1), ""});
        });
}

}  // namespace tindra::server
