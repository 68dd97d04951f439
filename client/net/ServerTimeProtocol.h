#pragma once

#include <cstdint>

#include "protocol/JsonRecord.h"

// Wire record of the time service's answer (plain JSON, not encoded). Shared with the server.

namespace tindra {

/// The time service's current time.
struct ServerTimeResponse {
    float localTime = 0;
    int32_t CurrentTime = 0;  // Unix seconds, UTC
    bool operator==(const ServerTimeResponse&) const = default;
};
TINDRA_JSON_RECORD(ServerTimeResponse, localTime, CurrentTime);

}  // namespace tindra
