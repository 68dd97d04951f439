/*
 * Deletes the caller's own account on servers that allow test endpoints.
 */
#include <stdexcept>

#include "client/ui/main/DeleteDataProtocol.h"
#include "protocol/ServerResponse.h"
#include "server/account/AccountCodes.h"
#include "server/account/AccountEndpoints.h"
#include "server/account/AccountStore.h"

namespace tindra::server {

void AddTestDeleteEndpoint(EndpointRegistry& endpoints, bool allowed) {
    using Answer = Reply<protocol::EmptyResponse>;
    endpoints.Add<DeleteDataRequest, protocol::EmptyResponse>(
        "/v1/test/user/delete", TokenRule::Required,
        [allowed](RequestContext& context, const DeleteDataRequest& request) {
            // The route is registered even when test endpoints are off, so callers get this code
            // as the answer.
            if (!allowed) return Answer::Refuse(kCodeTestEndpointsOff, "test endpoints are off");
            std::optional<AccountRecord> caller = LoadAccount(context.tx, context.accountId);
            if (!caller) throw std::runtime_error("token names a missing account");
            // The account in the request only confirms the caller's intent. The account deleted
            // below is the one the token belongs to.
            if (request.account.empty() || !caller->Owns(request.account)) {
                return Answer::Refuse(kCodeNotOwnAccount, "only the caller's own account can be deleted");
            }
            // The check-in and invitation tables reference accounts with ON DELETE CASCADE, so
            // their rows for this account are meant to go with it.
            DeleteAccount(context.tx, caller->id);
            return Answer::Ok({});
        });
}

}  // namespace tindra::server
