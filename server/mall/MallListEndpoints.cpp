/*
 * Registers the two read-only lists of the mall: the rewards, read from the store with the stock
 * left at the request's time, and the cash-out options, which come from constants. Both require a
 * token.
 */
#include <vector>

#include "client/mall/MallProtocol.h"
#include "server/account/Cash.h"
#include "server/mall/MallCatalogue.h"
#include "server/mall/MallEndpoints.h"

namespace tindra::server {

void AddMallListEndpoints(EndpointRegistry& endpoints) {
    // One catalogue for every country: `country` is read but chooses nothing.
    endpoints.Add<MallRewardListRequest, std::vector<MallRewardInfo>>(
        "/v1/redeem/reward/list", TokenRule::Required, StoreAccess::ReadsFirst,
        [](RequestContext& context, const MallRewardListRequest&) {
            return Reply<std::vector<MallRewardInfo>>::Ok(ListCatalogue(context.tx, context.now));
        });
    endpoints.Add<MallCashListRequest, std::vector<MallCashInfo>>(
        "/v1/redeem/cash/list", TokenRule::Required, StoreAccess::ReadsFirst,
        [](RequestContext&, const MallCashListRequest&) {
            // The single option pairs the PayPal channel with the smallest cash-out, 1000 cents,
            // sent as 10 dollars.
            return Reply<std::vector<MallCashInfo>>::Ok(
                {{kPayPalChannel, "", CashDollars(kMinCashOutCents)}});
        });
}

}  // namespace tindra::server
