/*
 * Prefixes event names for the chosen service, passes them with their JSON to the bridge and
 * writes a log line. LogEvent picks the route, and the two service methods look the bridge up on
 * each call and skip the send when it is gone.
 */
#include "client/sdk/SdkBrennLog.h"

#include "client/sdk/SdkManager.h"
#include "engine/core/Log.h"

namespace tindra {

// Values outside the two named ones come out as their number, so the log line still identifies the
// platform.
std::string EventPlatformName(E_EventPlatform platform) {
    switch (platform) {
        case E_EventPlatform::AF:
            return "AF";
        case E_EventPlatform::FB:
            return "FB";
    }
    return std::to_string(static_cast<std::int32_t>(platform));
}

void SdkBrennLog::Init(SdkManager& sdkManager) {
    m_SdkManager = &sdkManager;
}

void SdkBrennLog::LogEvent(const std::string& eventName, const std::string& json, E_EventPlatform platform) {
    std::string name = eventName;
    if (platform == E_EventPlatform::FB) {
        name = "fb_" + eventName;
        LogFBEvent(name, json);
    } else if (platform == E_EventPlatform::AF) {
        // With eventName "level_up" the log shows "af_level_up" and the bridge receives
        // "af_af_level_up"; on the FB route these are "fb_level_up" and "af_fb_level_up".
        name = std::string(AF_STRING) + eventName;
        LogAFEvent(name, json);
    }
    engine::Debug::Log("LogEvent ====> " + name + ":" + json + "   ==> " + EventPlatformName(platform));
}

void SdkBrennLog::LogAFEvent(const std::string& eventName, const std::string& jsonKeyValuePaires) {
    if (SdkManager* bridge = m_SdkManager.Get())
        bridge->LogAppsFlyerEvent(std::string(AF_STRING) + eventName, jsonKeyValuePaires);
}

void SdkBrennLog::LogFBEvent(const std::string& eventName, const std::string& jsonKeyValuePaires) {
    if (SdkManager* bridge = m_SdkManager.Get())
        bridge->LogFireBaseEvent(std::string(AF_STRING) + eventName, jsonKeyValuePaires);
}

}  // namespace tindra
