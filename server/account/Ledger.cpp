/*
 * Changes balances by reading, computing, checking and only then writing, all in the caller's
 * transaction. Each refusal happens before the first write, so an empty result leaves the account
 * and the ledger as they were.
 */
#include "server/account/Ledger.h"

#include <stdexcept>

namespace tindra::server {

Balance ReadBalance(Transaction& tx, std::int64_t accountId) {
    auto row = tx.QueryOne("SELECT coins, cash_cents FROM accounts WHERE id = ?", {accountId});
    if (!row) throw std::runtime_error("no account " + std::to_string(accountId));
    return Balance{row->Int(0), row->Int(1)};
}

std::optional<Balance> Credit(Transaction& tx, std::int64_t accountId, std::int64_t coinsDelta,
                              std::int64_t cashCentsDelta, std::string_view reason, std::int64_t time) {
    // Read even for zero deltas, so an unknown account throws in that case too.
    Balance balance = ReadBalance(tx, accountId);
    if (coinsDelta == 0 && cashCentsDelta == 0) return balance;
    Balance after;
    // Checked before the range test because signed overflow is undefined in C++, so a plain sum
    // could not be trusted afterwards.
    if (__builtin_add_overflow(balance.coins, coinsDelta, &after.coins) ||
        __builtin_add_overflow(balance.cashCents, cashCentsDelta, &after.cashCents)) {
        return std::nullopt;
    }
    // With 100 coins, a delta of -100 leaves 0 and passes, while -101 is refused. Cash has no
    // upper limit of its own beyond the 64-bit range.
    if (after.coins < 0 || after.cashCents < 0 || after.coins > kMaxCoins) return std::nullopt;
    tx.Execute("UPDATE accounts SET coins = ?, cash_cents = ? WHERE id = ?",
               {after.coins, after.cashCents, accountId});
    tx.Execute(
        "INSERT INTO ledger (account_id, time, coins_delta, cash_cents_delta, coins_after, cash_cents_after,"
        " reason) VALUES (?, ?, ?, ?, ?, ?, ?)",
        {accountId, time, coinsDelta, cashCentsDelta, after.coins, after.cashCents, reason});
    return after;
}

std::optional<Balance> Credit(RequestContext& context, std::int64_t coinsDelta, std::int64_t cashCentsDelta,
                              std::string_view reason) {
    return Credit(context.tx, context.accountId, coinsDelta, cashCentsDelta, reason, context.now);
}

}  // namespace tindra::server
