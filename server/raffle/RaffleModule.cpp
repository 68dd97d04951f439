/*
 * Sets up the raffles on the server: the constructor registers the tables, adds the three ticket
 * endpoints and hooks ticket_info into the account info answer. UserRaffleInfo builds that part,
 * settling due draws first and then collecting the caller's unseen results, the wheel's numbers,
 * and each raffle's current item and rules. Raffle state lives in the tables, which the endpoints
 * and the hook share.
 */
#include "server/raffle/RaffleModule.h"

#include "server/account/AccountModule.h"
#include "server/account/Cash.h"
#include "server/core/ModuleHost.h"
#include "server/raffle/RaffleDraws.h"
#include "server/raffle/RaffleEndpoints.h"
#include "server/raffle/RaffleRules.h"
#include "server/raffle/RaffleTickets.h"

namespace tindra::server {
namespace {

RaffleInfo UserRaffleInfo(RequestContext& context) {
    // Settling must precede TakeUnseenResults, or a draw that has just fallen due would be missing
    // from winner_list.
    SettleRaffleDraws(context.tx, context.random, context.now);
    RaffleInfo info;
    // This marks the results as seen, so building the info also writes to the database, and a
    // result is listed here once.
    info.winner_list = TakeUnseenResults(context.tx, context.accountId);
    for (std::size_t slot = 0; slot < kFreeEntryWeights.size(); ++slot) {
        info.free_wheel_config.push_back(static_cast<std::int32_t>(slot + 1));
    }
    for (const RaffleKind& kind : kRaffles) {
        info.ticker_list.push_back(CurrentItem(context.tx, context.accountId, kind, context.now));
        // The period goes out in hours: weekly gives 604800 / 3600 = 168, monthly 720.
        info.config.push_back({kind.type, std::string(kind.name), CashDollars(kind.prizeCents),
                               static_cast<std::int32_t>(kind.period / kHour), kind.maxCount,
                               kind.maxBuyCount, kind.price});
    }
    return info;
}

}  // namespace

RaffleModule::RaffleModule(ModuleHost& host, AccountModule& accounts, TaskService& tasks) {
    // The primary keys carry rules: one entry per account, raffle and draw, and one result per
    // raffle and draw, so storing a second result for the same draw would fail. Deleting an
    // account is declared to remove its entries and purchases, while winner_id becomes NULL, a
    // case DrawResult checks for.
    host.Migrations().Add("raffle", 1,
                          {"CREATE TABLE raffle_entries ("
                           " account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,"
                           " type INTEGER NOT NULL,"
                           " draw_time INTEGER NOT NULL,"
                           " count INTEGER NOT NULL,"
                           " bought INTEGER NOT NULL,"
                           " has_free INTEGER NOT NULL,"
                           " seen INTEGER NOT NULL DEFAULT 0,"
                           " PRIMARY KEY (account_id, type, draw_time))",
                           "CREATE INDEX raffle_entries_by_draw ON raffle_entries(type, draw_time)",
                           "CREATE TABLE raffle_purchases ("
                           " id INTEGER PRIMARY KEY,"
                           " account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,"
                           " type INTEGER NOT NULL,"
                           " draw_time INTEGER NOT NULL,"
                           " count INTEGER NOT NULL,"
                           " doubled INTEGER NOT NULL DEFAULT 0)",
                           // One row per settled draw; the result outlives the winner's account.
                           "CREATE TABLE raffle_draws ("
                           " type INTEGER NOT NULL,"
                           " draw_time INTEGER NOT NULL,"
                           " winner_id INTEGER REFERENCES accounts(id) ON DELETE SET NULL,"
                           " winner_name TEXT NOT NULL,"
                           " winner_avatar TEXT NOT NULL,"
                           " prize_cents INTEGER NOT NULL,"
                           " tickets INTEGER NOT NULL,"
                           " PRIMARY KEY (type, draw_time))"});
    AddRaffleBuyEndpoint(host.Endpoints(), tasks);
    AddRaffleDoubleEndpoint(host.Endpoints(), tasks);
    AddRaffleWinnerEndpoint(host.Endpoints());
    accounts.Info().Add([](RequestContext& context, LoginProtocol::InfoResponse& info) {
        info.ticket_info = UserRaffleInfo(context);
    });
}

}  // namespace tindra::server
