/*
 * Stores a finished card's cash as the account's one multiplier offer, overwriting the previous
 * card's.
 */
#include "server/rewards/CashTimesOffers.h"

namespace tindra::server {

void CashTimesOffers::Offer(RequestContext& c, std::int64_t cents) {
    // Clearing times_index opens the new offer: Multiply takes a non-null index as already paid
    // and only repeats the old answer.
    c.tx.Execute(
        "INSERT INTO cash_times_offers (account_id, cash_cents, offered_at) VALUES (?, ?, ?)"
        " ON CONFLICT (account_id) DO UPDATE SET cash_cents = excluded.cash_cents,"
        " offered_at = excluded.offered_at, times_index = NULL, reward_cents = NULL",
        {c.accountId, cents, c.now});
}

}  // namespace tindra::server
