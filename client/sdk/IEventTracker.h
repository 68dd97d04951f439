#pragma once

#include <string>

namespace tindra {

/// The native SDK's analytics. Main thread.
class IEventTracker {
public:
    virtual ~IEventTracker() = default;
    /// Whether the SDK has started; start-up waits for it.
    virtual bool IsEventTrackerReady() = 0;
    /// Sends an event with its JSON object text of key/value pairs to the first analytics service.
    virtual void LogFireBaseEvent(const std::string& eventName, const std::string& jsonKeyValuePaires) = 0;
    /// The same to the attribution service.
    virtual void LogAppsFlyerEvent(const std::string& eventName, const std::string& jsonKeyValuePaires) = 0;
    /// A numeric event; unused by the game.
    virtual void LogGameAnalyticEvent(const std::string& eventName, double value) = 0;
};

}  // namespace tindra
