#pragma once

#include <string>

#include "client/sdk/AdUnit.h"

namespace tindra {

/// Receives the native SDK's ad callbacks, each already resolved to its unit. May be called on any thread
/// (the SDK's own); implementations only queue the callback for the main loop.
class IAdListener {
public:
    virtual ~IAdListener() = default;
    /// The ad SDK finished its own start.
    virtual void initSuccessful() = 0;
    /// The unit has an ad loaded and can show it.
    virtual void Ready(const AdUnit& unit) = 0;
    /// The ad is on screen.
    virtual void Shown(const AdUnit& unit) = 0;
    /// The ad's full-screen view opened.
    virtual void Opened(const AdUnit& unit) = 0;
    /// The player tapped the ad.
    virtual void Clicked(const AdUnit& unit) = 0;
    /// The player closed the ad (or the offer wall).
    virtual void Closed(const AdUnit& unit) = 0;
    /// A rewarded video paid out.
    virtual void Rewared(const AdUnit& unit) = 0;
    /// The video reached its end.
    virtual void Playended(const AdUnit& unit) = 0;
    /// Loading or showing failed.
    virtual void Error(const AdUnit& unit, int errorCode, const std::string& errorMessage) = 0;
};

}  // namespace tindra
