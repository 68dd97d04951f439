/*
 * Provides inert implementations of the four SDK interfaces, so the bridge can call them without
 * null checks. Queries give fixed answers and commands drop their arguments, so the objects hold
 * no state. SdkManager fills gaps with them at construction and switches to a full set at
 * shutdown.
 */
#include "client/sdk/PlaceholderSdk.h"

#include <memory>

namespace tindra {
namespace {

// The listener is not kept, so no ad state is ever reported from here.
class PlaceholderAds final : public IAds {
public:
    bool IsAdsReady() override { return false; }
    bool IsRewardedVideoReady(const std::string&) override { return false; }
    void LoadRewardVideo(const std::string&) override {}
    void ShowRewardedVideo(const std::string&) override {}
    bool IsInterstitialReady(const std::string&) override { return false; }
    void LoadInterstitial(const std::string&) override {}
    void ShowInterstitial(const std::string&) override {}
    void ShowBanner(const std::string&) override {}
    void RemoveBanner(const std::string&) override {}
    void LoadOfferWall(const std::string&) override {}
    bool IsOfferWallReady(const std::string&) override { return false; }
    void ShowOfferWall(const std::string&) override {}
    std::int32_t GetCreditedValue(const std::string&) override { return 0; }
    void SetAdListener(IAdListener*) override {}
    void SetUserId(const std::string&) override {}
};

// Events are dropped rather than queued for a later tracker.
class PlaceholderEventTracker final : public IEventTracker {
public:
    bool IsEventTrackerReady() override { return false; }
    void LogFireBaseEvent(const std::string&, const std::string&) override {}
    void LogAppsFlyerEvent(const std::string&, const std::string&) override {}
    void LogGameAnalyticEvent(const std::string&, double) override {}
};

class PlaceholderRemoteConfig final : public IRemoteConfig {
public:
    bool IsRemoteConfigReady() override { return false; }
    std::string GetRemoteConfig(const std::string&) override { return {}; }
};

// The channel text is the one SdkBrenn::IsOrganic compares with, so that query answers true on
// this implementation.
class PlaceholderSupport final : public ISupport {
public:
    std::string getCountryCode() override { return "US"; }
    std::string getChannel() override { return "organic"; }
};

}  // namespace

// Each call builds a new set, owned by the shared pointers in the returned struct.
SdkImplementations MakePlaceholderSdk() {
    return {std::make_shared<PlaceholderAds>(), std::make_shared<PlaceholderEventTracker>(),
            std::make_shared<PlaceholderRemoteConfig>(), std::make_shared<PlaceholderSupport>()};
}

}  // namespace tindra
