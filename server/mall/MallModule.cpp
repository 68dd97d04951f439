/*
 * Sets up the mall on construction by handing its migrations and its list, redeem, cash-out and
 * record endpoints to the host's registries.
 */
#include "server/mall/MallModule.h"

#include "server/core/ModuleHost.h"
#include "server/mall/MallEndpoints.h"
#include "server/mall/MallMigrations.h"

namespace tindra::server {

MallModule::MallModule(ModuleHost& host) {
    AddMallMigrations(host.Migrations());
    EndpointRegistry& endpoints = host.Endpoints();
    AddMallListEndpoints(endpoints);
    AddRedeemRewardEndpoint(endpoints);
    AddRedeemCashEndpoint(endpoints);
    AddMallRecordEndpoints(endpoints);
}

}  // namespace tindra::server
