#pragma once

#include <cstdint>

// The store keeps cash as whole cents so sums never drift; the wire carries float dollars. Convert only at
// the edge: when reading a request and when filling an answer.

namespace tindra::server {

/// The float nearest to the decimal `cents` / 100, so its shortest text is the two-decimal amount
/// (1201 → 12.01).
float CashDollars(std::int64_t cents);

/// Whole cents nearest to `dollars`, halves away from zero (0.125 → 13); for amounts a request carries and
/// for prizes computed in dollars (a multiplier times a card's cash). Not-a-number gives 0.
std::int64_t CashCents(double dollars);

}  // namespace tindra::server
