#pragma once

#include <memory>
#include <string>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"

namespace tindra {

/// Where SdkBrenn's remote configuration comes from. The native bridge implements it; tests install their
/// own. Called on the main thread only.
class IRemoteConfigBackend {
public:
    virtual ~IRemoteConfigBackend() = default;
    /// Whether the remote values have arrived; polled once per frame while someone waits.
    virtual bool IsRemoteConfigReady() = 0;
    /// The raw remote text for `key`; empty when the key is unknown or nothing has arrived.
    virtual std::string GetRemoteValue(const std::string& key) = 0;
};

/// Facade of the maker's native SDK. So far only its remote configuration: the ads, analytics, channel and
/// country calls of the full bridge come later. Without a native SDK the default backend is never ready
/// and knows no keys, so callers keep their defaults. Main thread only.
class SdkBrenn {
public:
    /// The remote text for `key` from the current backend; empty when missing.
    static std::string GetRemoteValue(std::string key);

    /// Completes once the current backend reports ready, testing once per frame; never completes with the
    /// default backend. Ends with OperationCanceledException when `cancel` fires.
    static engine::Task<void> WaitForRemoteConfigReady(engine::CancellationToken cancel = {});

    /// Replaces the backend; null restores the "never ready" default. A wait already running asks the new
    /// backend from its next poll on.
    static void SetRemoteConfigBackend(std::shared_ptr<IRemoteConfigBackend> backend);
};

}  // namespace tindra
