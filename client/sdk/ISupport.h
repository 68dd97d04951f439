#pragma once

#include <string>

namespace tindra {

/// The native SDK's install facts. Main thread.
class ISupport {
public:
    virtual ~ISupport() = default;
    /// The player's country as a two-letter code; empty when unknown.
    virtual std::string getCountryCode() = 0;
    /// The install channel; "organic" exactly for an organic install.
    virtual std::string getChannel() = 0;
};

}  // namespace tindra
