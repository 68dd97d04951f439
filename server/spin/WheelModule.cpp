#include "server/spin/WheelModule.h"

#include "server/account/AccountModule.h"
#include "server/core/ModuleHost.h"
#include "server/spin/WheelSpinEndpoint.h"
#include "server/spin/WheelState.h"

namespace tindra::server {

WheelModule::WheelModule(ModuleHost& host, AccountModule& accounts, TaskService& tasks) {
    host.Migrations().Add("wheel", 1,
                          {"CREATE TABLE wheel_state ("
                           " account_id INTEGER PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,"
                           " day INTEGER NOT NULL,"
                           " free_count INTEGER NOT NULL,"
                           " rv_count INTEGER NOT NULL,"
                           " rv_recover_count INTEGER NOT NULL,"
                           " coin_spin_count INTEGER NOT NULL,"
                           " cool_down_end INTEGER NOT NULL)"});
    AddWheelSpinEndpoint(host.Endpoints(), tasks);
    accounts.Info().Add([](RequestContext& context, LoginProtocol::InfoResponse& info) {
        // Saved so that a reset or a recovery seen here is the one later spins start from; only when one
        // happened, so that an info request usually writes nothing.
        std::optional<WheelState> stored = StoredWheelState(context.tx, context.accountId);
        WheelState state = LoadWheelState(context.tx, context.accountId, context.now);
        if (stored != state) SaveWheelState(context.tx, context.accountId, state);
        info.wheel_info = ToWheelInfo(state, context.now);
    });
}

}  // namespace tindra::server
