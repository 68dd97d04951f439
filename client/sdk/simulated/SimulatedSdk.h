#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "client/core/Settings.h"
#include "client/sdk/AdListenerProxy.h"
#include "client/sdk/IAds.h"
#include "client/sdk/IEventTracker.h"
#include "client/sdk/IRemoteConfig.h"
#include "client/sdk/ISupport.h"
#include "client/sdk/SdkManager.h"
#include "client/sdk/simulated/SimulatedOffer.h"
#include "client/sdk/simulated/SimulatedWorker.h"
#include "engine/async/TaskScope.h"
#include "engine/scene/Handle.h"

namespace tindra {

class UISimulatedAd;
class UISimulatedOfferWall;

/// Our stand-in for the native SDK, the desktop default. It behaves like the real one: a start of
/// Settings sdkStartSeconds (then the tracker, the remote values and the ads report ready), loads of
/// adLoadSeconds of which the first adLoadErrors of each placement fail, a shown ad as a full-screen
/// overlay with an adPlaySeconds countdown, an offer wall whose completed offers post the signed
/// server-to-server postback, and every ad callback raised through the proxy from its own worker thread.
/// Calls come on the main thread; the overlays call back on the main thread. The destructor stops the
/// worker first, so no callback runs afterwards.
class SimulatedSdk final : public IAds,
                           public IEventTracker,
                           public IRemoteConfig,
                           public ISupport,
                           public std::enable_shared_from_this<SimulatedSdk> {
public:
    /// Starts the worker and the start delay. `units` is the ad unit table callbacks resolve against.
    SimulatedSdk(const Settings& settings, std::vector<AdUnit> units);
    ~SimulatedSdk() override;

    bool IsAdsReady() override;
    bool IsRewardedVideoReady(const std::string& placementName) override;
    void LoadRewardVideo(const std::string& placementName) override;
    void ShowRewardedVideo(const std::string& placementName) override;
    bool IsInterstitialReady(const std::string& placementName) override;
    void LoadInterstitial(const std::string& placementName) override;
    void ShowInterstitial(const std::string& placementName) override;
    void ShowBanner(const std::string& placementName) override;
    void RemoveBanner(const std::string& placementName) override;
    void LoadOfferWall(const std::string& placementName) override;
    bool IsOfferWallReady(const std::string& placementName) override;
    void ShowOfferWall(const std::string& placementName) override;
    std::int32_t GetCreditedValue(const std::string& placementName) override;
    void SetAdListener(IAdListener* listener) override;
    void SetUserId(const std::string& userId) override;

    bool IsEventTrackerReady() override;
    void LogFireBaseEvent(const std::string& eventName, const std::string& jsonKeyValuePaires) override;
    void LogAppsFlyerEvent(const std::string& eventName, const std::string& jsonKeyValuePaires) override;
    void LogGameAnalyticEvent(const std::string& eventName, double value) override;

    bool IsRemoteConfigReady() override;
    std::string GetRemoteConfig(const std::string& key) override;

    std::string getCountryCode() override;
    std::string getChannel() override;

    // From the overlays, main thread.
    /// The player tapped the ad.
    void OnAdClicked(const std::string& adType, const std::string& placementName);
    /// The countdown ran out: playended, and rewarded for a rewarded video.
    void OnAdPlayEnded(const std::string& adType, const std::string& placementName);
    /// The player closed the ad (or it went with its scene): closed; a rewarded video then loads again on
    /// its own.
    void OnAdClosed(const std::string& adType, const std::string& placementName);
    /// The player completed `offer` on the wall: sends the signed postback for the login account.
    void OnOfferCompleted(const SimulatedOffer& offer);
    /// The player closed the wall (or it went with its scene).
    void OnOfferWallClosed(const std::string& placementName);

    /// The offers the wall lists.
    static const std::vector<SimulatedOffer>& Offers();

private:
    struct Placement {
        int loadsFinished = 0;
        bool loading = false;
        bool loaded = false;
    };

    void Load(const std::string& adType, const std::string& placementName);
    void FinishLoad(const std::string& adType, const std::string& placementName);
    bool IsLoaded(const std::string& placementName);
    void ShowVideo(const std::string& adType, const std::string& placementName);
    /// Raises `callback` on the worker thread after the jobs already posted.
    template <typename Callback>
    void Raise(Callback callback);

    const Settings m_Settings;
    AdListenerProxy m_Proxy;
    std::atomic<bool> m_Started{false};
    std::mutex m_Lock;
    std::map<std::string, Placement> m_Placements;
    // Main thread only.
    engine::Handle<UISimulatedAd> m_Overlay;
    engine::Handle<UISimulatedOfferWall> m_Wall;
    engine::TaskScope m_Postbacks;
    // Last, so it stops first.
    SimulatedWorker m_Worker;
};

/// The four implementations over one SimulatedSdk with the shipped ad unit table. Main thread.
SdkImplementations MakeSimulatedSdk(const Settings& settings);

}  // namespace tindra
