#include "client/net/LoginProtocol.h"
#include "server/account/AccountEndpoints.h"
#include "server/account/AccountStore.h"
#include "server/account/TokenStore.h"

namespace tindra::server {

void AddLoginEndpoint(EndpointRegistry& endpoints) {
    using LoginProtocol::LoginRequest;
    using LoginProtocol::LoginResponse;
    endpoints.Add<LoginRequest, LoginResponse>(
        "/v1/user/login", TokenRule::NotChecked,
        [](RequestContext& context, const LoginRequest& request) -> Reply<LoginResponse> {
            if (request.account.empty())
                return Reply<LoginResponse>::Refuse(kCodeBadFields, "account is empty");
            if (request.account_type != kDeviceAccount && request.account_type != kFacebookAccount) {
                return Reply<LoginResponse>::Refuse(kCodeBadFields, "account_type must be 0 or 1");
            }
            std::optional<AccountRecord> account =
                FindAccount(context.tx, request.account, request.account_type);
            std::int64_t id = account ? account->id : CreateAccount(context.tx, request, context.now);
            return Reply<LoginResponse>::Ok({IssueToken(context.tx, id, context.now)});
        });
}

}  // namespace tindra::server
