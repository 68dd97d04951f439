/*
 * Signs a player in by account and account type. An unknown pair creates an account, which may
 * receive a start balance, and a login that is not refused ends with a new token. The endpoint
 * checks no token because this is where a client gets its first one.
 */
#include "client/net/LoginProtocol.h"
#include "server/account/AccountEndpoints.h"
#include "server/account/AccountStore.h"
#include "server/account/Ledger.h"
#include "server/account/TokenStore.h"

namespace tindra::server {

void AddLoginEndpoint(EndpointRegistry& endpoints, std::optional<StartBalance> newAccountBalance) {
    using LoginProtocol::LoginRequest;
    using LoginProtocol::LoginResponse;
    endpoints.Add<LoginRequest, LoginResponse>(
        "/v1/user/login", TokenRule::NotChecked,
        [newAccountBalance](RequestContext& context, const LoginRequest& request) -> Reply<LoginResponse> {
            if (request.account.empty())
                return Reply<LoginResponse>::Refuse(kCodeBadFields, "account is empty");
            if (request.account_type != kDeviceAccount && request.account_type != kFacebookAccount) {
                return Reply<LoginResponse>::Refuse(kCodeBadFields, "account_type must be 0 or 1");
            }
            std::optional<AccountRecord> account =
                FindAccount(context.tx, request.account, request.account_type);
            // `account` stays empty after a creation, and the next step relies on that to credit
            // new accounts only.
            std::int64_t id = account ? account->id : CreateAccount(context.tx, request, context.now);
            if (!account && newAccountBalance) {
                // Through the ledger, so the start balance adds up like any other.
                auto credited = Credit(context.tx, id, newAccountBalance->coins, newAccountBalance->cashCents,
                                       "test.start", context.now);
                // ParseStartBalance accepts up to 12 digits, so 3000000000 coins can get this far.
                // Credit refuses them as above kMaxCoins and no token is issued.
                if (!credited) return Reply<LoginResponse>::Refuse(kCodeBadFields, "start balance refused");
            }
            // Earlier tokens that have not expired stay valid, so a login on one device does not
            // end the session on another.
            return Reply<LoginResponse>::Ok({IssueToken(context.tx, id, context.now)});
        });
}

}  // namespace tindra::server
