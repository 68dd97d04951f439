#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "client/core/SceneSingleton.h"
#include "client/sdk/AdEnums.h"
#include "client/sdk/SdkBrennLog.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Handle.h"
#include "protocol/JsonRecord.h"

namespace tindra {

struct AdEventComponent;
class SdkBrennAd;
class SdkManager;

/// Facade of the native SDK, the only entry the game uses: readiness, remote values, country and channel,
/// version, analytics events and the ad manager's operations. Its object holds the SdkBrennLog, the
/// SdkBrennAd and the SdkManager; created on first use, lives for the run. Every static call goes to the
/// instance (created on demand). Without a scene world the queries answer empty/false and the waits never
/// end, while LogEvent, the ad operations, Ads() and Manager() throw std::logic_error. Main thread only.
class SdkBrenn : public SceneSingleton<SdkBrenn> {
public:
    /// Completes once the event tracker reports ready, testing once per frame.
    static engine::Task<void> WaitForIsReady();
    /// Completes once the remote configuration reports ready, testing once per frame; ends with
    /// OperationCanceledException when `cancel` fires.
    static engine::Task<void> WaitForRemoteConfigReady(engine::CancellationToken cancel = {});
    /// The remote text for `key`; empty when missing.
    static std::string GetRemoteValue(std::string key);
    /// The country code the SDK reports; empty when unknown.
    static std::string GetContryCode();
    /// The install channel the SDK reports.
    static std::string GetChannel();
    /// The channel is "organic" exactly (case-sensitive).
    static bool IsOrganic();
    /// The app's version code and name (engine::AppInfo).
    static std::int32_t GetVersionCode();
    static std::string GetVersionName();
    /// The ad SDK's user id: the player's login account, never the access token.
    static void SetUserId(std::string id);
    /// Starts the ad preload without waiting.
    static void LoadAllAd();

    /// Sends `eventObject` (a JSON record) as event `eventName` to `platform`; see SdkBrennLog::LogEvent.
    template <typename Record>
    static void LogEvent(std::string eventName, const Record& eventObject, E_EventPlatform platform) {
        LogEventJson(std::move(eventName), protocol::ToJsonText(eventObject), platform);
    }
    /// LogEvent with the record already serialised to compact JSON text.
    static void LogEventJson(std::string eventName, std::string json, E_EventPlatform platform);

    // The ad manager's operations, forwarded to SdkBrennAd (see there).
    static std::shared_ptr<AdEventComponent> RegistAD(E_AdPlacement placement,
                                                      std::function<void(E_AdState)> onStateChanged);
    static void UnRegistAD(const std::shared_ptr<AdEventComponent>& component);
    static void ShowAd(E_AdPlacement placement);
    static bool IsPlacementReady(E_AdPlacement placement);
    static engine::Subscription SetAdShowListenner(std::function<void(E_AdType)> listener);
    static void RemoveAdShowListenner(engine::Subscription& subscription);
    static void ClearAdShowListenners();
    static engine::Subscription SetAdStateListener(std::function<void(E_AdState, E_AdType)> listener);
    static void RemoveAdStateListener(engine::Subscription& subscription);
    static void ClearAdStateListeners();
    static void ClearAdListenters();

    /// The instance's ad manager and bridge; valid within the current call.
    static SdkBrennAd& Ads();
    static SdkManager& Manager();

protected:
    void Awake() override;
    void OnSingletonDestory() override;

private:
    // Siblings on this object; they go with it.
    engine::Handle<SdkManager> m_SdkManager;
    engine::Handle<SdkBrennLog> m_BrennLog;
    engine::Handle<SdkBrennAd> m_BrennAd;
};

}  // namespace tindra
