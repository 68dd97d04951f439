/*
 * Wires accounts into the host: tables, the token verifier and the account endpoints, two of which
 * depend on server options.
 */
#include "server/account/AccountModule.h"

#include "server/account/AccountEndpoints.h"
#include "server/account/AccountMigrations.h"
#include "server/account/TokenStore.h"
#include "server/core/ModuleHost.h"

namespace tindra::server {

AccountModule::AccountModule(ModuleHost& host) {
    AddAccountMigrations(host.Migrations());
    EndpointRegistry& endpoints = host.Endpoints();
    endpoints.SetTokenVerifier(VerifyToken);
    AddLoginEndpoint(endpoints, host.Options().newAccountBalance);
    // Passed while still empty: feature modules add their parts after this constructor returns.
    AddInfoEndpoint(endpoints, m_Info);
    AddBindEndpoint(endpoints);
    AddFeedbackEndpoint(endpoints);
    AddTestDeleteEndpoint(endpoints, host.Options().allowTestEndpoints);
}

}  // namespace tindra::server
