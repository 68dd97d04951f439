/*
 * Fills the host with the server's modules in dependency order. Accounts come first, then the task
 * module, whose service the game modules take; the scratch module also takes the cash-times
 * offers. The GameServer constructor calls this, so everything registered here is in place before
 * the store opens.
 */
#include "server/ServerModules.h"

#include "server/account/AccountModule.h"
#include "server/community/CheckInModule.h"
#include "server/community/InviteModule.h"
#include "server/community/LeaderBoardModule.h"
#include "server/core/ModuleHost.h"
#include "server/lotto/LottoModule.h"
#include "server/mall/MallModule.h"
#include "server/raffle/RaffleModule.h"
#include "server/rewards/CashTimesModule.h"
#include "server/scratch/ScratchModule.h"
#include "server/sdk/OfferwallModule.h"
#include "server/spin/WheelModule.h"
#include "server/tasks/TaskModule.h"
#include "server/testing/SharedClock.h"
#include "server/testing/TestClockEndpoint.h"

namespace tindra::server {

void AddServerModules(ModuleHost& host) {
    // Feature modules follow, each given the account module: host.Add<ScratchModule>(host, accounts);
    [[maybe_unused]] AccountModule& accounts = host.Add<AccountModule>(host);
    host.Add<CheckInModule>(host, accounts);
    host.Add<InviteModule>(host);
    host.Add<LeaderBoardModule>(host);
    host.Add<MallModule>(host);
    host.Add<OfferwallModule>(host);
    // Plays of every game count towards its task track: pass `tasks` to the game modules.
    TaskService& tasks = host.Add<TaskModule>(host, accounts).Service();
    host.Add<WheelModule>(host, accounts, tasks);
    host.Add<LottoModule>(host, accounts, tasks);
    host.Add<RaffleModule>(host, accounts, tasks);
    // Has to precede the scratch module, which receives these offers by reference.
    CashTimesOffers& cashTimes = host.Add<CashTimesModule>(host, accounts).Offers();
    host.Add<ScratchModule>(host, accounts, tasks, cashTimes);
    // Registered whatever the options say, so the schema is the same with and without test
    // endpoints; the flag is passed on to the endpoint alone.
    AddSharedClockMigration(host.Migrations());
    AddTestClockEndpoint(host.Endpoints(), host.Clock(), host.Options().allowTestEndpoints);
}

}  // namespace tindra::server
