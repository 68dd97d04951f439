#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "client/sdk/IAds.h"
#include "client/sdk/IEventTracker.h"
#include "client/sdk/IRemoteConfig.h"
#include "client/sdk/ISupport.h"
#include "engine/scene/Component.h"

namespace tindra {

/// The four implementations SdkManager forwards to.
struct SdkImplementations {
    std::shared_ptr<IAds> iAds;
    std::shared_ptr<IEventTracker> iEvent;
    std::shared_ptr<IRemoteConfig> iRemoteConfig;
    std::shared_ptr<ISupport> iSupport;
};

/// The native SDK bridge: picks the implementations when created (Settings sdk: Simulated or Placeholder,
/// unless a test installed a factory) and forwards one to one. Lives on the SdkBrenn object for the run.
/// Main thread, except that ad callbacks reach the listener from the SDK's thread.
class SdkManager : public engine::Component {
public:
    SdkManager();
    ~SdkManager() override;

    /// The live instance; null before it is created and after it is gone.
    static SdkManager* getInstance();
    /// Makes the next SdkManager build its implementations with `factory` (tests); empty restores the
    /// choice by settings. A null member of the factory's result falls back to the placeholder.
    static void UseImplementations(std::function<SdkImplementations()> factory);

    // The IAds, IEventTracker, IRemoteConfig and ISupport operations, forwarded one to one.
    bool IsAdsReady();
    bool IsRewardedVideoReady(const std::string& placementName);
    void LoadRewardVideo(const std::string& placementName);
    void ShowRewardedVideo(const std::string& placementName);
    bool IsInterstitialReady(const std::string& placementName);
    /// Also logs "SdkManager Load inter " and the placement.
    void LoadInterstitial(const std::string& placementName);
    void ShowInterstitial(const std::string& placementName);
    void ShowBanner(const std::string& placementName);
    void RemoveBanner(const std::string& placementName);
    void LoadOfferWall(const std::string& placementName);
    bool IsOfferWallReady(const std::string& placementName);
    void ShowOfferWall(const std::string& placementName);
    std::int32_t GetCreditedValue(const std::string& placementName);
    /// `listener` hears every ad callback (from any thread) until replaced; null stops them.
    void SetAdListener(IAdListener* listener);
    void SetUserId(const std::string& userId);

    bool IsEventTrackerReady();
    void LogFireBaseEvent(const std::string& eventName, const std::string& jsonKeyValuePaires);
    void LogAppsFlyerEvent(const std::string& eventName, const std::string& jsonKeyValuePaires);
    void LogGameAnalyticEvent(const std::string& eventName, double value);

    bool IsRemoteConfigReady();
    std::string GetRemoteConfig(const std::string& key);

    std::string getCountryCode();
    std::string getChannel();

    /// Detaches the ad listener and stops the implementations' threads; later calls still answer
    /// (placeholder answers). Called by the facade as it goes, before its ad manager is destroyed.
    void Shutdown();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    SdkImplementations m_Impl;
};

}  // namespace tindra
