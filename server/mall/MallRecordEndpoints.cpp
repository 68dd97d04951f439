/*
 * Serves the caller's two mall histories, rewards redeemed and cash-outs. Both handlers take the
 * same path: settle the account's records as of the request's time, then read the list to answer
 * with.
 */
#include <vector>

#include "client/mall/MallProtocol.h"
#include "protocol/ServerResponse.h"
#include "server/mall/MallEndpoints.h"
#include "server/mall/MallRecords.h"

namespace tindra::server {

void AddMallRecordEndpoints(EndpointRegistry& endpoints) {
    endpoints.Add<protocol::EmptyResponse, std::vector<MallRewardRedeemHistoryInfo>>(
        "/v1/redeem/reward/record", TokenRule::Required, StoreAccess::ReadsFirst,
        [](RequestContext& context, const protocol::EmptyResponse&) {
            // Must run before the read: both share the request's transaction, so the answer
            // already shows what settling changed.
            SettleMallRecords(context.tx, context.accountId, context.now);
            return Reply<std::vector<MallRewardRedeemHistoryInfo>>::Ok(
                RewardRecords(context.tx, context.accountId));
        });
    endpoints.Add<protocol::EmptyResponse, std::vector<MallCashRedeemHistoryInfo>>(
        "/v1/redeem/cash/record", TokenRule::Required, StoreAccess::ReadsFirst,
        [](RequestContext& context, const protocol::EmptyResponse&) {
            // Settles here too, so this list does not depend on the reward history being requested
            // first.
            SettleMallRecords(context.tx, context.accountId, context.now);
            return Reply<std::vector<MallCashRedeemHistoryInfo>>::Ok(
                CashRecords(context.tx, context.accountId));
        });
}

}  // namespace tindra::server
