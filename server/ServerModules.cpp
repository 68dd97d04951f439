#include "server/ServerModules.h"

#include "server/account/AccountModule.h"
#include "server/core/ModuleHost.h"

namespace tindra::server {

void AddServerModules(ModuleHost& host) {
    // Feature modules follow, each given the account module: host.Add<ScratchModule>(host, accounts);
    [[maybe_unused]] AccountModule& accounts = host.Add<AccountModule>(host);
}

}  // namespace tindra::server
