#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "server/core/RequestContext.h"
#include "server/core/storage/Transaction.h"

namespace tindra::server {

/// The most tokens an account holds: the wire's `coins` is a 32-bit integer.
inline constexpr std::int64_t kMaxCoins = 2147483647;

/// An account's balances.
struct Balance {
    std::int64_t coins = 0;
    std::int64_t cashCents = 0;
    bool operator==(const Balance&) const = default;
};

/// The account's balances; throws std::runtime_error for an unknown account.
Balance ReadBalance(Transaction& tx, std::int64_t accountId);

/// The one way to change a balance: adds the deltas (negative to spend) and writes a ledger row with the
/// reason ("scratch.finish", "mall.redeem"...) and `time`, in `tx`, so balance and ledger commit or roll
/// back together. Refused when a balance would go below zero or the tokens above kMaxCoins: nothing is
/// written and the result is empty. Otherwise the balances after. Zero deltas write no row. Throws
/// std::runtime_error for an unknown account.
[[nodiscard]] std::optional<Balance> Credit(Transaction& tx, std::int64_t accountId, std::int64_t coinsDelta,
                                            std::int64_t cashCentsDelta, std::string_view reason,
                                            std::int64_t time);

/// Credit for the caller of a request: its account, its transaction, its time.
[[nodiscard]] std::optional<Balance> Credit(RequestContext& context, std::int64_t coinsDelta,
                                            std::int64_t cashCentsDelta, std::string_view reason);

}  // namespace tindra::server
