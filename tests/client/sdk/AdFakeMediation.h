#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "client/sdk/AdUnit.h"
#include "client/sdk/IAds.h"
#include "client/sdk/IEventTracker.h"
#include "client/sdk/SdkManager.h"

namespace tindra::testing {

/// A mediation SDK double: loads and shows answer from its own worker thread, the way a real mediation
/// raises its callbacks. A load makes the placement ready and raises Ready; a rewarded show raises Shown,
/// Opened, Playended, Rewared, Closed; an interstitial or offer wall show raises Shown, Opened, Closed. A
/// show consumes the loaded ad. Raise() sends any callback from the worker. With SetInline(true) the
/// callbacks of operations run on the calling thread instead (an SDK answering synchronously).
class FakeMediationAds : public IAds {
public:
    enum class Callback { Ready, Shown, Opened, Clicked, Closed, Rewared, Playended, Error };

    FakeMediationAds();
    ~FakeMediationAds() override;

    /// The unit the double reports for a placement name (types as the ad unit table has them).
    static AdUnit UnitOf(const std::string& placementName);

    /// Whether the SDK reports started (default true).
    void SetAdsReady(bool ready) { m_AdsReady = ready; }
    /// Marks a placement loaded (or not) without any callback.
    void SetLoaded(const std::string& placementName, bool loaded);
    /// Loads raise their callbacks (default true); false keeps loads silent and unready.
    void SetLoadsSucceed(bool succeed) { m_LoadsSucceed = succeed; }
    /// Operation callbacks on the caller's thread rather than the worker's.
    void SetInline(bool inlineCallbacks) { m_Inline = inlineCallbacks; }
    /// Raises `callback` for the placement from the worker thread.
    void Raise(Callback callback, const std::string& placementName);

    /// Every load/show call so far as "LoadInterstitial:Inter_win", in call order (any thread).
    std::vector<std::string> Calls() const;
    /// Threads the listener was called on, one entry per callback, in order.
    std::vector<std::thread::id> CallbackThreads() const;

    bool IsAdsReady() override { return m_AdsReady; }
    bool IsRewardedVideoReady(const std::string& placementName) override { return IsLoaded(placementName); }
    void LoadRewardVideo(const std::string& placementName) override {
        Load("LoadRewardVideo", placementName);
    }
    void ShowRewardedVideo(const std::string& placementName) override;
    bool IsInterstitialReady(const std::string& placementName) override { return IsLoaded(placementName); }
    void LoadInterstitial(const std::string& placementName) override {
        Load("LoadInterstitial", placementName);
    }
    void ShowInterstitial(const std::string& placementName) override;
    void ShowBanner(const std::string&) override {}
    void RemoveBanner(const std::string&) override {}
    void LoadOfferWall(const std::string& placementName) override { Load("LoadOfferWall", placementName); }
    bool IsOfferWallReady(const std::string& placementName) override { return IsLoaded(placementName); }
    void ShowOfferWall(const std::string& placementName) override;
    std::int32_t GetCreditedValue(const std::string&) override { return 0; }
    void SetAdListener(IAdListener* listener) override;
    void SetUserId(const std::string& userId) override;

private:
    bool IsLoaded(const std::string& placementName) const;
    void Load(const std::string& operation, const std::string& placementName);
    void Show(const std::string& operation, const std::string& placementName, std::vector<Callback> sequence);
    void Record(const std::string& call);
    void Dispatch(std::vector<Callback> sequence, const std::string& placementName, bool loadedAfter);
    void Deliver(Callback callback, const AdUnit& unit);
    void Run();

    mutable std::mutex m_Mutex;  // state, calls and the job queue
    std::condition_variable m_Wake;
    std::deque<std::function<void()>> m_Jobs;
    std::map<std::string, bool> m_Loaded;
    std::vector<std::string> m_Calls;
    std::vector<std::thread::id> m_CallbackThreads;
    bool m_Stop = false;

    // Held while the worker talks to the listener, so SetAdListener(null) waits for a callback in flight.
    std::mutex m_ListenerMutex;
    std::atomic<IAdListener*> m_Listener{nullptr};
    std::atomic<bool> m_AdsReady{true};
    std::atomic<bool> m_LoadsSucceed{true};
    std::atomic<bool> m_Inline{false};
    std::thread m_Worker;
};

/// Records analytics events as "AF af_af_adview_rv {json}" / "FB af_fb_adview_rv {json}". Main thread.
class RecordingTracker : public IEventTracker {
public:
    bool IsEventTrackerReady() override { return true; }
    void LogFireBaseEvent(const std::string& eventName, const std::string& json) override {
        events.push_back("FB " + eventName + " " + json);
    }
    void LogAppsFlyerEvent(const std::string& eventName, const std::string& json) override {
        events.push_back("AF " + eventName + " " + json);
    }
    void LogGameAnalyticEvent(const std::string&, double) override {}

    std::vector<std::string> events;
};

/// Makes the next SdkManager use the two doubles (placeholders for the rest) while alive.
class UseFakeSdk {
public:
    UseFakeSdk(std::shared_ptr<FakeMediationAds> ads, std::shared_ptr<RecordingTracker> tracker) {
        SdkManager::UseImplementations([ads, tracker] {
            return SdkImplementations{ads, tracker, nullptr, nullptr};
        });
    }
    ~UseFakeSdk() { SdkManager::UseImplementations({}); }
    UseFakeSdk(const UseFakeSdk&) = delete;
    UseFakeSdk& operator=(const UseFakeSdk&) = delete;
};

}  // namespace tindra::testing
