#pragma once

#include "engine/async/Task.h"

namespace tindra {

/// The lotto's own alerts.
struct LottoAlerts {
    /// "Lotto comes in": the sales are closed; counts down to the draw and closes itself there. Completes
    /// when it is closed.
    static engine::Task<void> ShowComesIn();
};

}  // namespace tindra
