#pragma once

#include <cstdint>
#include <string>

namespace tindra {

class IAdListener;

/// The native SDK's ads, by placement name (an E_AdPlacement name). Called on the main thread; the results
/// of loads and shows come later through the IAdListener, possibly from another thread.
class IAds {
public:
    virtual ~IAds() = default;
    /// Whether the ad SDK has started.
    virtual bool IsAdsReady() = 0;
    /// Whether the placement has a rewarded video loaded.
    virtual bool IsRewardedVideoReady(const std::string& placementName) = 0;
    /// Starts loading a rewarded video; `ready` or `error` follows.
    virtual void LoadRewardVideo(const std::string& placementName) = 0;
    /// Plays the loaded video; opened, shown, playended, rewarded and closed follow.
    virtual void ShowRewardedVideo(const std::string& placementName) = 0;
    /// Whether the placement has an interstitial loaded.
    virtual bool IsInterstitialReady(const std::string& placementName) = 0;
    /// Starts loading an interstitial; `ready` or `error` follows.
    virtual void LoadInterstitial(const std::string& placementName) = 0;
    /// Plays the loaded interstitial; opened, shown, playended and closed follow.
    virtual void ShowInterstitial(const std::string& placementName) = 0;
    /// Banners; unused by the game.
    virtual void ShowBanner(const std::string& placementName) = 0;
    virtual void RemoveBanner(const std::string& placementName) = 0;
    /// Prepares the offer wall; `ready` or `error` follows.
    virtual void LoadOfferWall(const std::string& placementName) = 0;
    /// Whether the offer wall can open.
    virtual bool IsOfferWallReady(const std::string& placementName) = 0;
    /// Opens the offer wall; opened, shown and, when the player leaves it, closed follow.
    virtual void ShowOfferWall(const std::string& placementName) = 0;
    /// Credits the placement reports; unused by the game.
    virtual std::int32_t GetCreditedValue(const std::string& placementName) = 0;
    /// Who hears the callbacks; it must outlive the implementation (or be replaced by null first).
    virtual void SetAdListener(IAdListener* listener) = 0;
    /// The player's login account, as the ad networks and offer wall know the player.
    virtual void SetUserId(const std::string& userId) = 0;
};

}  // namespace tindra
