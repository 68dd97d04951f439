/*
 * Connects the daily check-in to the server: its table, its claim endpoint and its part of
 * /v1/info. Both the claim and the information load the stored record and pass it to ProgressAt,
 * so they follow one rule for what is open today. A claim pays through Credit and then records the
 * day in the same transaction.
 */
#include "server/community/CheckInModule.h"

#include "protocol/ServerResponse.h"
#include "server/account/AccountModule.h"
#include "server/account/Cash.h"
#include "server/account/Ledger.h"
#include "server/community/CheckInLadder.h"
#include "server/community/CommunityCodes.h"
#include "server/core/ModuleHost.h"

namespace tindra::server {
namespace {

// An empty result means the account has never claimed, which ProgressAt treats as a new ladder.
std::optional<CheckInRecord> LoadRecord(Transaction& tx, std::int64_t accountId) {
    auto row = tx.QueryOne("SELECT days, last_day FROM checkin_state WHERE account_id = ?", {accountId});
    if (!row) return std::nullopt;
    return CheckInRecord{static_cast<std::int32_t>(row->Int(0)), row->Int(1)};
}

Reply<CheckInResponseData> Claim(RequestContext& context) {
    using Answer = Reply<CheckInResponseData>;
    CheckInProgress progress = ProgressAt(LoadRecord(context.tx, context.accountId), context.now);
    if (!progress.canClaim) return Answer::Refuse(kCodeAlreadySigned, "today's check-in is already claimed");

    // An open claim comes with at most 6 claimed days, because ProgressAt resets a finished ladder
    // to 0. The day is therefore at most 7 and the index at most 6.
    std::int32_t day = progress.claimedDays + 1;
    const CheckInRewardRule& rule = CheckInLadder().at(static_cast<std::size_t>(day - 1));
    std::int64_t coins = 0;
    std::int64_t cents = 0;
    CheckInResponseData data;
    // Adds up the rewards so that one Credit call, and one ledger row, covers the whole day. Day 7
    // has a cash item and 2000 coins, which are paid together or not at all.
    for (const CheckInReward& reward : rule.reward_list) {
        if (reward.reward_type == 0) {
            coins += static_cast<std::int64_t>(reward.reward);
        } else {
            cents += CashCents(reward.reward);
        }
        data.reward_list.push_back({reward.reward_type, reward.reward});
    }
    // Paid before the state is written, so a refusal leaves today's claim open and the player can
    // try again after spending tokens.
    std::optional<Balance> balance = Credit(context, coins, cents, "checkin.day" + std::to_string(day));
    if (!balance) return Answer::Refuse(kCodeBalanceFull, "the tokens would pass the largest balance");

    // The first claim inserts the row and later ones overwrite it. last_day holds the start of the
    // day, not the time of the claim, because ProgressAt compares it with exact day starts.
    context.tx.Execute(
        "INSERT INTO checkin_state (account_id, days, last_day) VALUES (?, ?, ?)"
        " ON CONFLICT (account_id) DO UPDATE SET days = excluded.days, last_day = excluded.last_day",
        {context.accountId, day, StartOfDay(context.now)});
    data.current_coins = static_cast<std::int32_t>(balance->coins);
    data.current_cash = CashDollars(balance->cashCents);
    data.already_sign_day = day;
    return Answer::Ok(std::move(data));
}

}  // namespace

// host and accounts are used only during construction; the registered lambdas capture neither.
CheckInModule::CheckInModule(ModuleHost& host, AccountModule& accounts) {
    host.Migrations().Add("checkin", 1,
                          {"CREATE TABLE checkin_state ("
                           " account_id INTEGER PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,"
                           " days INTEGER NOT NULL,"
                           " last_day INTEGER NOT NULL)"});
    host.Endpoints().Add<protocol::EmptyResponse, CheckInResponseData>(
        "/v1/sign/reward", TokenRule::Required,
        [](RequestContext& context, const protocol::EmptyResponse&) { return Claim(context); });
    accounts.Info().Add([](RequestContext& context, LoginProtocol::InfoResponse& info) {
        // Only reads. A broken ladder is shown as 0 claimed days here, while the stored row keeps
        // its old count until the next claim.
        CheckInProgress progress = ProgressAt(LoadRecord(context.tx, context.accountId), context.now);
        info.sign_info = {progress.canClaim ? 1 : 0, progress.claimedDays, CheckInLadder()};
    });
}

}  // namespace tindra::server
