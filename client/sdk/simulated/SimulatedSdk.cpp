/*
 * Runs the start delay, analytics, remote values and locale answers of the simulated SDK. The
 * constructor posts one delayed job to the worker; when it runs, the atomic start flag flips and
 * the proxy announces the start. Until then the tracker and remote config report not ready, while
 * the log calls, country and channel work at once.
 */
#include "client/sdk/simulated/SimulatedSdk.h"

#include "engine/core/Log.h"

namespace tindra {

SimulatedSdk::SimulatedSdk(const Settings& settings, std::vector<AdUnit> units)
    : m_Settings(settings), m_Proxy(std::move(units)) {
    m_Worker.Post(m_Settings.sdkStartSeconds, [this] {
        // Set before the announcement, so a listener that reacts to it by asking for readiness
        // already gets true.
        m_Started = true;
        m_Proxy.initSuccessful();
    });
}

SimulatedSdk::~SimulatedSdk() {
    // Jobs hold a bare this pointer, so the thread must have ended before the members they use are
    // destroyed.
    m_Worker.Stop();
}

SdkImplementations MakeSimulatedSdk(const Settings& settings) {
    auto sdk = std::make_shared<SimulatedSdk>(settings, AdListenerProxy::LoadAdUnits());
    // All four pointers share one object, which lives until the last owner lets go.
    return {sdk, sdk, sdk, sdk};
}

void SimulatedSdk::SetAdListener(IAdListener* listener) {
    m_Proxy.SetListener(listener);
}

void SimulatedSdk::SetUserId(const std::string&) {
    // Nothing to keep: the offer wall credits the login account it reads itself, so whatever id a caller
    // hands over (even a bearer token by mistake) never leaves the device.
}

bool SimulatedSdk::IsEventTrackerReady() {
    return m_Started;
}

void SimulatedSdk::LogFireBaseEvent(const std::string& eventName, const std::string& jsonKeyValuePaires) {
    engine::Debug::Log("Simulated analytics event " + eventName + " " + jsonKeyValuePaires);
}

void SimulatedSdk::LogAppsFlyerEvent(const std::string& eventName, const std::string& jsonKeyValuePaires) {
    engine::Debug::Log("Simulated attribution event " + eventName + " " + jsonKeyValuePaires);
}

void SimulatedSdk::LogGameAnalyticEvent(const std::string& eventName, double value) {
    engine::Debug::Log("Simulated game analytics event " + eventName + " " + std::to_string(value));
}

bool SimulatedSdk::IsRemoteConfigReady() {
    return m_Started;
}

std::string SimulatedSdk::GetRemoteConfig(const std::string& key) {
    if (!m_Started) return {};
    auto found = m_Settings.remoteConfig.find(key);
    return found == m_Settings.remoteConfig.end() ? std::string() : found->second;
}

std::string SimulatedSdk::getCountryCode() {
    return m_Settings.country;
}

std::string SimulatedSdk::getChannel() {
    return m_Settings.channel;
}

}  // namespace tindra
