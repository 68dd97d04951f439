#pragma once

#include <string>
#include <string_view>

#include "client/sdk/EventLogArgs.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace tindra {

class SdkManager;

/// Turns the game's analytics events into the services' names and JSON and hands them to the bridge.
/// Lives on the SdkBrenn object. Main thread only.
class SdkBrennLog : public engine::Component {
public:
    static constexpr std::string_view AF_STRING = "af_";
    static constexpr std::string_view AD_VIEW_RV = "adview_rv";
    static constexpr std::string_view ADCLICK_RV = "adclick_rv";
    static constexpr std::string_view AD_VIEW_INTER = "adview_inter";
    static constexpr std::string_view ADCLICK_INTER = "adclick_inter";
    static constexpr std::string_view SCRATCHED_RV_CARD = "scrhdRvCard";
    static constexpr std::string_view SCRATCHED_FREE_CARD = "scrhdFreeCard";
    static constexpr std::string_view SPINED_RV_WHEEL = "spindRvWheel";
    static constexpr std::string_view SPINED_PAY_WHEEL = "spindPayWheel";

    /// Keeps the bridge events go to; until then events are logged and go nowhere.
    void Init(SdkManager& sdkManager);

    /// Sends the event: FB gets "fb_" + name, AF "af_" + name, each then through LogFBEvent/LogAFEvent,
    /// which add a further "af_"; any other platform sends nothing. Always logs
    /// "LogEvent ====> name:json   ==> platform" with the once-prefixed name.
    void LogEvent(const std::string& eventName, const std::string& json, E_EventPlatform platform);
    /// Sends "af_" + eventName to the attribution service.
    void LogAFEvent(const std::string& eventName, const std::string& jsonKeyValuePaires);
    /// Sends "af_" + eventName to the analytics service.
    void LogFBEvent(const std::string& eventName, const std::string& jsonKeyValuePaires);

private:
    engine::Handle<SdkManager> m_SdkManager;
};

}  // namespace tindra
