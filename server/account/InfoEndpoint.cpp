/*
 * Answers /v1/info from one transaction. It stores the user type and country from the request,
 * loads the account, fills user_info, lets the contributors fill the other parts and finally
 * refreshes the balances. The refresh has to stay after the contributors, since they may change
 * coins and cash.
 */
#include <stdexcept>

#include "client/net/LoginProtocol.h"
#include "server/account/AccountEndpoints.h"
#include "server/account/AccountStore.h"
#include "server/account/Cash.h"
#include "server/account/InfoContributors.h"

namespace tindra::server {

// The handler keeps a reference to contributors, so that object must outlive the registered
// endpoint. Contributors added after this call still take part.
void AddInfoEndpoint(EndpointRegistry& endpoints, const InfoContributors& contributors) {
    using LoginProtocol::InfoRequest;
    using LoginProtocol::InfoResponse;
    endpoints.Add<InfoRequest, InfoResponse>(
        "/v1/info", TokenRule::Required, StoreAccess::ReadsFirst,
        [&contributors](RequestContext& context, const InfoRequest& request) -> Reply<InfoResponse> {
            SetUserType(context.tx, context.accountId, request.user_type, request.country);
            std::optional<AccountRecord> account = LoadAccount(context.tx, context.accountId);
            if (!account) throw std::runtime_error("token names a missing account");
            InfoResponse info;
            // The values are matched to fields by position, so their order must follow the
            // declaration of user_info. Coins written by Credit never exceed kMaxCoins and
            // therefore fit the 32-bit cast.
            info.user_info = {account->AccountType(),
                              account->name,
                              account->avatar,
                              static_cast<std::int32_t>(account->coins),
                              CashDollars(account->cashCents),
                              static_cast<std::int32_t>(account->firstLoginTime),
                              account->userType};
            contributors.Fill(context, info);
            // Contributors settle what fell due (a raffle draw pays its prize), so the balances are read
            // again: the answer must hold what it lists as won.
            if (std::optional<AccountRecord> settled = LoadAccount(context.tx, context.accountId)) {
                // Only the two balances are replaced; the other fields keep the values of the
                // first load.
                info.user_info.coins = static_cast<std::int32_t>(settled->coins);
                info.user_info.cash = CashDollars(settled->cashCents);
            }
            return Reply<InfoResponse>::Ok(std::move(info));
        });
}

}  // namespace tindra::server
