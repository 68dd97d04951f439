#pragma once

#include <cstdint>
#include <string_view>

#include "server/account/Ledger.h"
#include "server/core/RequestContext.h"

namespace tindra::server {

/// Credits a prize (tokens and cents, both >= 0) to the caller and returns the balances after it. When
/// Credit refuses (the tokens would pass kMaxCoins) it throws EndpointRefusal with kCodeBalanceLimit, so
/// the whole request rolls back and nothing of the play is kept.
Balance PayReward(RequestContext& context, std::int64_t coins, std::int64_t cents, std::string_view reason);

}  // namespace tindra::server
