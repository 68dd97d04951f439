#pragma once

#include "server/core/EndpointRegistry.h"

namespace tindra::server {

class ServerClock;

/// /v1/test/clock: moves `clock` (rules and time service alike) forward, only when `allowed`.
void AddTestClockEndpoint(EndpointRegistry& endpoints, ServerClock& clock, bool allowed);

}  // namespace tindra::server
