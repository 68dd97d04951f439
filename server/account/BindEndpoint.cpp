/*
 * Links a Facebook id to the account behind the token. The request is checked first, then the id's
 * current owner, then the caller's own binding, and the account is written only when all three
 * allow it. The lookups and the update share the request's transaction.
 */
#include <stdexcept>

#include "client/net/LoginProtocol.h"
#include "server/account/AccountCodes.h"
#include "server/account/AccountEndpoints.h"
#include "server/account/AccountStore.h"

namespace tindra::server {

void AddBindEndpoint(EndpointRegistry& endpoints) {
    using LoginProtocol::BindAccountRequest;
    using LoginProtocol::BindAccountResponse;
    using Answer = Reply<BindAccountResponse>;
    endpoints.Add<BindAccountRequest, BindAccountResponse>(
        "/v1/user/bind", TokenRule::Required, [](RequestContext& context, const BindAccountRequest& request) {
            // A Facebook login without an id would bind "" and let any such login take the account.
            if (request.account.empty()) return Answer::Refuse(kCodeBadFields, "account is empty");
            if (request.account_type != kFacebookAccount) {
                return Answer::Refuse(kCodeBadFields, "account_type must be 1");
            }
            std::optional<AccountRecord> caller = LoadAccount(context.tx, context.accountId);
            if (!caller) throw std::runtime_error("token names a missing account");
            std::optional<AccountRecord> owner = FindAccount(context.tx, request.account, kFacebookAccount);
            // Checked before the caller's own binding, so an id owned by someone else gives 1001
            // even when the caller is already bound. The answer lists the owner first, the caller
            // second.
            if (owner && owner->id != caller->id) {
                return Answer::Refuse(kCodeAccountBoundElsewhere,
                                      "facebook account already has a game account",
                                      {ToAccountInfo(*owner), ToAccountInfo(*caller)});
            }
            if (caller->facebookId && *caller->facebookId != request.account) {
                return Answer::Refuse(kCodeAlreadyBound, "account is bound to another facebook account");
            }
            // Repeating a bind with the same id gets here too and just refreshes the name and
            // avatar.
            BindFacebook(context.tx, caller->id, request.account, request.name, request.avatar);
            // The record was read before the update, so it is loaded again to answer with the new
            // name and avatar.
            caller = LoadAccount(context.tx, caller->id);
            return Answer::Ok({ToAccountInfo(*caller), {}});
        });
}

}  // namespace tindra::server
