#pragma once

#include <cstddef>

#include "server/core/EndpointRegistry.h"

namespace tindra::server {

/// /v1/redeem/reward/list and /v1/redeem/cash/list: the catalogue with today's stock, the cash-out options.
void AddMallListEndpoints(EndpointRegistry& endpoints);
/// /v1/redeem/reward: buys one catalogue reward for tokens, taking one item of today's stock.
void AddRedeemRewardEndpoint(EndpointRegistry& endpoints);
/// /v1/redeem/cash: a PayPal cash-out from the cash balance (source 0) or of a PayPal reward (source 1).
void AddRedeemCashEndpoint(EndpointRegistry& endpoints);
/// /v1/redeem/reward/record and /v1/redeem/cash/record: the histories, settled first.
void AddMallRecordEndpoints(EndpointRegistry& endpoints);

/// The longest first or last name a cash-out takes, in bytes.
inline constexpr std::size_t kMaxPayeeNameBytes = 100;

}  // namespace tindra::server
