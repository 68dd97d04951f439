#pragma once

#include <optional>

#include "client/community/CheckInProtocol.h"
#include "engine/async/Task.h"

namespace tindra {

/// The check-in claim with the game server.
class CheckInServerManager {
public:
    /// Claims today's check-in behind the blocking overlay; nothing when the server refuses (any code but
    /// 0). Transport and token errors propagate.
    static engine::Task<std::optional<CheckInResponseData>> RequestCheckInData();
};

}  // namespace tindra
