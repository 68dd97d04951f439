#pragma once

#include <optional>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"

namespace engine {

/// Whether the device has a network to send requests on. The desktop always has one unless an override
/// says otherwise: tests and the game's offline setting use it to simulate a device without network.
/// Reads and writes are thread-safe.
class NetworkReachability {
public:
    /// The override when one is set, else true.
    static bool IsReachable();
    /// Forces IsReachable() to `reachable`; std::nullopt returns to the device's own answer.
    static void SetOverride(std::optional<bool> reachable);
    static std::optional<bool> Override();

    /// Completes once IsReachable() holds, testing when awaited and then once per frame. No time limit;
    /// a cancelled token ends it with OperationCanceledException. Main thread only.
    static Task<void> WaitUntilReachable(CancellationToken token = {});
};

}  // namespace engine
