#include "server/rewards/CashTimesModule.h"

#include <cmath>
#include <vector>

#include "client/rewards/CashTimesProtocol.h"
#include "server/account/AccountModule.h"
#include "server/account/Cash.h"
#include "server/core/ModuleHost.h"
#include "server/rewards/CashTimesTable.h"
#include "server/rewards/PayReward.h"
#include "server/rewards/RewardCodes.h"

namespace tindra::server {
namespace {

using Answer = Reply<CashTimesResponse>;

CashTimesResponse Multiplied(std::size_t index, std::int64_t rewardCents, std::int64_t balanceCents) {
    return {CashDollars(balanceCents), CashTimesTable()[index].shown.times, CashDollars(rewardCents)};
}

Answer Multiply(RequestContext& c, const CashTimesRequest& request) {
    if (request.source != 0) return Answer::Refuse(kCodeBadFields, "source must be 0");
    auto offer = c.tx.QueryOne(
        "SELECT cash_cents, times_index, reward_cents FROM cash_times_offers WHERE account_id = ?",
        {c.accountId});
    if (!offer || offer->Int(0) <= 0)
        return Answer::Refuse(kCodeNothingToMultiply, "no card cash to multiply");
    const std::int64_t cents = offer->Int(0);
    // Once per card: asking again (the client resends when an answer is lost) gets the same pick and
    // pays nothing.
    if (!offer->IsNull(1)) {
        const auto index = static_cast<std::size_t>(offer->Int(1));
        return Answer::Ok(Multiplied(index, offer->Int(2), ReadBalance(c.tx, c.accountId).cashCents));
    }
    std::vector<double> weights;
    for (const CashTimesEntry& entry : CashTimesTable()) weights.push_back(entry.pickWeight);
    const std::size_t index = c.random.Weighted(weights);
    // Whole cents, halves up: 7 cents times 1.5 pays 11.
    const std::int64_t rewardCents =
        std::llround(static_cast<double>(cents) * CashTimesTable()[index].shown.times);
    // The card's own cash was paid by its Finish; only the extra is credited here.
    Balance balance = PayReward(c, 0, rewardCents - cents, "times.cash");
    c.tx.Execute("UPDATE cash_times_offers SET times_index = ?, reward_cents = ? WHERE account_id = ?",
                 {static_cast<std::int64_t>(index), rewardCents, c.accountId});
    return Answer::Ok(Multiplied(index, rewardCents, balance.cashCents));
}

}  // namespace

CashTimesModule::CashTimesModule(ModuleHost& host, AccountModule& accounts) {
    host.Migrations().Add("cash_times", 1,
                          {
                              // One row per account: the last finished card's cash and, once multiplied,
                              // the pick and the multiplied reward.
                              "CREATE TABLE cash_times_offers ("
                              " account_id INTEGER PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,"
                              " cash_cents INTEGER NOT NULL,"
                              " offered_at INTEGER NOT NULL,"
                              " times_index INTEGER,"
                              " reward_cents INTEGER)",
                          });
    host.Endpoints().Add<CashTimesRequest, CashTimesResponse>("/v1/times/cash", TokenRule::Required,
                                                              Multiply);
    accounts.Info().Add(
        [](RequestContext&, LoginProtocol::InfoResponse& info) { info.cash_times_info = CashTimesInfo(); });
}

}  // namespace tindra::server
