/*
 * Answers /v1/redeem/cash, which sends money to PayPal either from the cash balance or from a
 * PayPal reward already bought with tokens. CashOut checks the fields both sources share, then
 * splits: a reward is looked up and pays out its stored value, while a cash-out from the balance
 * is first debited through Credit. Both paths store the payout with AddCashOut and answer with the
 * current balance.
 */
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "client/mall/MallProtocol.h"
#include "server/account/Cash.h"
#include "server/account/Ledger.h"
#include "server/mall/EmailAddress.h"
#include "server/mall/MallCatalogue.h"
#include "server/mall/MallCodes.h"
#include "server/mall/MallEndpoints.h"

namespace tindra::server {
namespace {

using Answer = Reply<MallRedeemCashResponse>;

constexpr std::int32_t kFromCashBalance = 0;
constexpr std::int32_t kFromPayPalReward = 1;

std::string Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    std::size_t begin = text.find_first_not_of(kSpace);
    // Blank or empty text has no first character to keep, and substr would throw on npos.
    if (begin == std::string_view::npos) return {};
    return std::string(text.substr(begin, text.find_last_not_of(kSpace) - begin + 1));
}

struct WaitingReward {
    std::int64_t id = 0;
    std::int64_t valueCents = 0;
};

// The caller's PayPal reward without payout details: by its record id, as the records page sends it, or,
// failing that, the newest one bought from the catalogue reward with that id, which is what the client
// sends straight after buying.
std::optional<WaitingReward> FindWaitingReward(Transaction& tx, std::int64_t accountId, std::int64_t id) {
    // A cash-out row pointing at the redemption means its details were given, so NOT EXISTS leaves
    // out rewards already sent.
    constexpr const char* kByRecord =
        "SELECT r.id, r.value_cents FROM mall_redemptions r WHERE r.id = ? AND r.account_id = ? AND r.type = "
        "?"
        " AND NOT EXISTS (SELECT 1 FROM mall_cashouts c WHERE c.redemption_id = r.id)";
    constexpr const char* kByReward =
        "SELECT r.id, r.value_cents FROM mall_redemptions r WHERE r.reward_id = ? AND r.account_id = ?"
        " AND r.type = ? AND NOT EXISTS (SELECT 1 FROM mall_cashouts c WHERE c.redemption_id = r.id)"
        " ORDER BY r.id DESC LIMIT 1";
    // Both queries take the same three parameters in the same order. The record lookup goes first,
    // so an id that matches both a waiting record and a catalogue reward picks the record.
    for (const char* sql : {kByRecord, kByReward}) {
        if (auto row = tx.QueryOne(sql, {id, accountId, kRewardPayPal}))
            return WaitingReward{row->Int(0), row->Int(1)};
    }
    return std::nullopt;
}

struct Payee {
    std::string firstName;
    std::string lastName;
    std::string email;
};

void AddCashOut(RequestContext& context, const Payee& payee, std::int64_t cents,
                std::optional<std::int64_t> redemptionId) {
    // Without a redemptionId the column is stored as NULL, which is how CashRecords tells a
    // cash-out from the balance.
    context.tx.Execute(
        "INSERT INTO mall_cashouts (account_id, redemption_id, channel, first_name, last_name, email,"
        " cash_cents, time) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        {context.accountId, redemptionId ? SqlValue(*redemptionId) : SqlValue(), kPayPalChannel,
         payee.firstName, payee.lastName, payee.email, cents, context.now});
}

Answer CashOut(RequestContext& context, const MallRedeemCashRequest& request) {
    if (request.source != kFromCashBalance && request.source != kFromPayPalReward) {
        return Answer::Refuse(kCodeBadFields, "source must be 0 or 1");
    }
    if (request.name != kPayPalChannel)
        return Answer::Refuse(kCodeUnknownChannel, "payouts go to PayPal only");
    // Trimming comes before the checks, so a name made of spaces counts as empty and is refused.
    Payee payee{Trim(request.first_name), Trim(request.last_name), Trim(request.email_address)};
    // The length limit is in bytes, so a name with multi-byte characters reaches it with fewer
    // characters.
    for (const std::string* name : {&payee.firstName, &payee.lastName}) {
        if (name->empty() || name->size() > kMaxPayeeNameBytes) {
            return Answer::Refuse(kCodeBadPayeeName, "first and last name are needed");
        }
    }
    if (!IsPlausibleEmail(payee.email))
        return Answer::Refuse(kCodeBadEmail, "this e-mail address is not valid");

    if (request.source == kFromPayPalReward) {
        // The reward was paid for in tokens: its own value goes out, whatever `cash` says, and no balance
        // moves.
        auto reward = FindWaitingReward(context.tx, context.accountId, request.rewards_record_id);
        if (!reward)
            return Answer::Refuse(kCodeNoWaitingReward, "no PayPal reward of yours waits for details");
        // Storing this row is also what keeps the reward from being cashed out again, since
        // FindWaitingReward then skips it.
        AddCashOut(context, payee, reward->valueCents, reward->id);
        Balance balance = ReadBalance(context.tx, context.accountId);
        return Answer::Ok({CashDollars(balance.cashCents), static_cast<std::int32_t>(balance.coins)});
    }
    // NaN and infinity have no value in cents and must be turned away before the conversion.
    if (!std::isfinite(request.cash)) return Answer::Refuse(kCodeBadFields, "cash is not a number");
    std::int64_t cents = CashCents(request.cash);
    if (cents < kMinCashOutCents) {
        return Answer::Refuse(kCodeBelowMinimum,
                              "the least cash-out is $" + std::to_string(kMinCashOutCents / 100));
    }
    // The debit comes before the row is written, so a refused debit leaves no payout behind for
    // SettleMallRecords to mark as paid.
    std::optional<Balance> balance = Credit(context, 0, -cents, "mall.cashout");
    if (!balance) return Answer::Refuse(kCodeAboveBalance, "more than the cash balance");
    AddCashOut(context, payee, cents, std::nullopt);
    return Answer::Ok({CashDollars(balance->cashCents), static_cast<std::int32_t>(balance->coins)});
}

}  // namespace

void AddRedeemCashEndpoint(EndpointRegistry& endpoints) {
    endpoints.Add<MallRedeemCashRequest, MallRedeemCashResponse>("/v1/redeem/cash", TokenRule::Required,
                                                                 CashOut);
}

}  // namespace tindra::server
