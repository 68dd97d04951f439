#pragma once

#include "server/core/EndpointRegistry.h"

namespace tindra::server {

/// /v1/task/status: the caller's lucky points, jackpot state and rank, and one entry per track.
void AddTaskStatusEndpoint(EndpointRegistry& endpoints);
/// /v1/task/reward: spins the oldest unclaimed level's reward wheel and pays the slot, or pays the jackpot.
void AddTaskRewardEndpoint(EndpointRegistry& endpoints);

}  // namespace tindra::server
