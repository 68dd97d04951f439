#pragma once

#include <cstdint>

#include "server/core/RequestContext.h"

namespace tindra::server {

/// The finished scratch card the cash multiplier applies to: one per account, replaced by each finished
/// card. The scratch module calls Offer from its Finish; state is in the store, so it is safe from any
/// worker thread and lives as long as the server.
class CashTimesOffers {
public:
    /// Makes the caller's card just finished, paying `cents` of cash (0 for a card without cash), the one
    /// /v1/times/cash multiplies; inside the request's transaction.
    void Offer(RequestContext& c, std::int64_t cents);
};

}  // namespace tindra::server
