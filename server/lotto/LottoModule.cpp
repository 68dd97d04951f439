/*
 * Plugs the lotto into the server when constructed: the schema goes to the migrations, the two
 * endpoints to the registry, and a callback to the account information.
 */
#include "server/lotto/LottoModule.h"

#include "server/account/AccountModule.h"
#include "server/core/ModuleHost.h"
#include "server/lotto/LottoEndpoints.h"
#include "server/lotto/LottoIssues.h"

namespace tindra::server {

LottoModule::LottoModule(ModuleHost& host, AccountModule& accounts, TaskService& tasks) {
    host.Migrations().Add(
        "lotto", 1,
        {"CREATE TABLE lotto_tickets ("
         " id INTEGER PRIMARY KEY,"
         " account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,"
         " draw_time INTEGER NOT NULL,"
         " numbers TEXT NOT NULL,"
         " revealed INTEGER NOT NULL DEFAULT 0)",
         "CREATE INDEX lotto_tickets_by_account ON lotto_tickets(account_id, draw_time)",
         // One row per issue once drawn: every player's tickets are scored against the same numbers.
         "CREATE TABLE lotto_draws (draw_time INTEGER PRIMARY KEY, numbers TEXT NOT NULL)"});
    AddLottoNumberEndpoint(host.Endpoints(), tasks);
    AddLottoWinnerEndpoint(host.Endpoints());
    // Captures nothing and takes the transaction, account and time from each request's context, so
    // the callback does not depend on this module's lifetime or on the constructor's references.
    accounts.Info().Add([](RequestContext& context, LoginProtocol::InfoResponse& info) {
        info.lotto_info = UserLottoInfo(context.tx, context.accountId, context.now);
    });
}

}  // namespace tindra::server
