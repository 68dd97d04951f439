/*
 * Pays out offer wall credits and wires the feature into the host: its table, the draw endpoint
 * and the postback route. A credit starts as a row with no drawn_time, written by the postback,
 * and a draw turns the caller's waiting rows into balance and stamps them. Paying and stamping
 * share the request's transaction, so a credit can't end up paid but still waiting.
 */
#include "server/sdk/OfferwallModule.h"

#include "client/sdk/OfferwallProtocol.h"
#include "protocol/ServerResponse.h"
#include "server/account/Cash.h"
#include "server/account/Ledger.h"
#include "server/core/ModuleHost.h"
#include "server/sdk/OfferwallCodes.h"

namespace tindra::server {
namespace {

Reply<OfferwallRespose> Draw(RequestContext& context) {
    using Answer = Reply<OfferwallRespose>;
    OfferwallRespose answer;
    // Read up front so that a draw with nothing waiting still answers the current balance, with an
    // empty reward list.
    Balance balance = ReadBalance(context.tx, context.accountId);
    auto waiting = context.tx.Query(
        "SELECT coins FROM offerwall_credits WHERE account_id = ? AND drawn_time IS NULL ORDER BY id",
        {context.accountId});
    for (const SqlRow& row : waiting) {
        std::optional<Balance> after = Credit(context, row.Int(0), 0, "offerwall.offer");
        // A full balance keeps every credit waiting: the refusal rolls back the ones already paid.
        if (!after)
            return Answer::Refuse(kCodeOfferwallBalanceFull, "the tokens would pass the largest balance");
        balance = *after;
        answer.reward_list.push_back(static_cast<std::int32_t>(row.Int(0)));
    }
    // Uses the same condition as the query above, not the ids it returned, so it relies on both
    // seeing the same rows in this transaction. A row stamped here without having been paid would
    // be lost to the player.
    context.tx.Execute(
        "UPDATE offerwall_credits SET drawn_time = ? WHERE account_id = ? AND drawn_time IS NULL",
        {context.now, context.accountId});
    answer.current_coins = static_cast<std::int32_t>(balance.coins);
    answer.current_cash = CashDollars(balance.cashCents);
    return Answer::Ok(std::move(answer));
}

}  // namespace

OfferwallModule::OfferwallModule(ModuleHost& host) : m_Postback(host.Options().offerwallSecret) {
    // The UNIQUE pair is what the postback's ON CONFLICT clause needs to recognise a repeated
    // offer.
    host.Migrations().Add("offerwall", 1,
                          {"CREATE TABLE offerwall_credits ("
                           " id INTEGER PRIMARY KEY,"
                           " account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,"
                           " offer_id TEXT NOT NULL,"
                           " coins INTEGER NOT NULL CHECK (coins > 0),"
                           " time INTEGER NOT NULL,"
                           " drawn_time INTEGER,"
                           " UNIQUE (account_id, offer_id))"});
    host.Endpoints().Add<protocol::EmptyResponse, OfferwallRespose>(
        "/v1/offerwall/draw", TokenRule::Required,
        [](RequestContext& context, const protocol::EmptyResponse&) { return Draw(context); });
    // The handler captures `this`, so the module has to live as long as the host can call the
    // route.
    host.AddUnsignedPost(kOfferwallPostbackPath,
                         [this](IStorage& storage, std::int64_t now, std::string_view body) {
                             return m_Postback.Handle(storage, now, body);
                         });
}

}  // namespace tindra::server
