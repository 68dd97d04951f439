#pragma once

#include <string>

namespace tindra {

/// The native SDK's remote configuration. Main thread.
class IRemoteConfig {
public:
    virtual ~IRemoteConfig() = default;
    /// Whether the remote values have arrived.
    virtual bool IsRemoteConfigReady() = 0;
    /// The remote text for `key`; empty when unknown or not arrived.
    virtual std::string GetRemoteConfig(const std::string& key) = 0;
};

}  // namespace tindra
