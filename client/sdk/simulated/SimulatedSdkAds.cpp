/*
 * Takes placements through load, show and close, and reports the results through the listener
 * proxy on the worker thread. Loads finish as delayed worker jobs, while shows open an overlay on
 * the main thread, which later calls back here with taps, the end of play and closing. The
 * placement table is shared by both threads and is read or written under the lock; the overlay
 * handles stay on the main thread. Lambdas given to Raise copy their strings, because they may run
 * after the caller has returned.
 */
#include <exception>

#include "client/sdk/simulated/SimulatedOfferwallPostback.h"
#include "client/sdk/simulated/SimulatedSdk.h"
#include "client/sdk/simulated/UISimulatedAd.h"
#include "client/sdk/simulated/UISimulatedOfferWall.h"
#include "engine/core/Log.h"

// The ad half of the simulated SDK: loads, shows and the overlays' callbacks.

namespace tindra {
namespace {

constexpr const char* kRewarded = "rewarded";
constexpr const char* kInter = "inter";
constexpr const char* kOfferWall = "offerwall";
constexpr int kLoadFailedCode = 509;
constexpr int kNotLoadedCode = 510;

}  // namespace

template <typename Callback>
void SimulatedSdk::Raise(Callback callback) {
    // Zero delay puts the call behind earlier ones already due, and callbacks raised one after
    // another keep their order, so opened arrives before shown.
    m_Worker.Post(0, [this, callback = std::move(callback)] { callback(m_Proxy); });
}

bool SimulatedSdk::IsAdsReady() {
    return m_Started;
}

void SimulatedSdk::Load(const std::string& adType, const std::string& placementName) {
    {
        std::lock_guard lock(m_Lock);
        // The first use of a name creates a fresh entry. The key is the placement name alone, so
        // two ad types with the same name would share one state.
        Placement& placement = m_Placements[placementName];
        if (placement.loading || placement.loaded) return;  // one load at a time, as mediation does
        placement.loading = true;
    }
    m_Worker.Post(m_Settings.adLoadSeconds,
                  [this, adType, placementName] { FinishLoad(adType, placementName); });
}

void SimulatedSdk::FinishLoad(const std::string& adType, const std::string& placementName) {
    int attempt = 0;
    {
        std::lock_guard lock(m_Lock);
        Placement& placement = m_Placements[placementName];
        // Counts finished loads, failed ones included, and is never reset. With adLoadErrors 2,
        // attempts 1 and 2 fail, attempt 3 loads, and so does each later one.
        attempt = ++placement.loadsFinished;
        placement.loading = false;
        placement.loaded = attempt > m_Settings.adLoadErrors;
    }
    // Decided from the local count, with the lock already released: a listener that called Load or
    // a ready check from inside the callback would otherwise lock a mutex its own thread holds.
    if (attempt > m_Settings.adLoadErrors) {
        m_Proxy.ready(adType, placementName);
    } else {
        m_Proxy.error(adType, placementName, kLoadFailedCode,
                      "simulated load error " + std::to_string(attempt));
    }
}

bool SimulatedSdk::IsLoaded(const std::string& placementName) {
    std::lock_guard lock(m_Lock);
    // A find, unlike the index operator, does not create an entry for a placement that is merely
    // being asked about.
    auto found = m_Placements.find(placementName);
    return found != m_Placements.end() && found->second.loaded;
}

bool SimulatedSdk::IsRewardedVideoReady(const std::string& placementName) {
    return IsLoaded(placementName);
}
void SimulatedSdk::LoadRewardVideo(const std::string& placementName) {
    Load(kRewarded, placementName);
}
void SimulatedSdk::ShowRewardedVideo(const std::string& placementName) {
    ShowVideo(kRewarded, placementName);
}
bool SimulatedSdk::IsInterstitialReady(const std::string& placementName) {
    return IsLoaded(placementName);
}
void SimulatedSdk::LoadInterstitial(const std::string& placementName) {
    Load(kInter, placementName);
}
void SimulatedSdk::ShowInterstitial(const std::string& placementName) {
    ShowVideo(kInter, placementName);
}
void SimulatedSdk::ShowBanner(const std::string&) {}
void SimulatedSdk::RemoveBanner(const std::string&) {}
void SimulatedSdk::LoadOfferWall(const std::string& placementName) {
    // A shown wall keeps its loaded flag, so a repeated load returns early in Load and raises no
    // second ready.
    Load(kOfferWall, placementName);
}
bool SimulatedSdk::IsOfferWallReady(const std::string& placementName) {
    return IsLoaded(placementName);
}
std::int32_t SimulatedSdk::GetCreditedValue(const std::string&) {
    return 0;
}

void SimulatedSdk::ShowVideo(const std::string& adType, const std::string& placementName) {
    const bool onScreen = m_Overlay.IsAlive() || m_Wall.IsAlive();
    if (onScreen || !IsLoaded(placementName)) {
        Raise([=](AdListenerProxy& proxy) {
            proxy.error(adType, placementName, kNotLoadedCode,
                        onScreen ? "another ad is showing" : "no ad loaded");
        });
        return;
    }
    UISimulatedAd* overlay = nullptr;
    try {
        overlay = UIBase::OpenUI<UISimulatedAd>();
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("simulated ad overlay did not open: ") + error.what());
        Raise([=](AdListenerProxy& proxy) {
            proxy.error(adType, placementName, kNotLoadedCode, "show failed");
        });
        return;
    }
    {
        std::lock_guard lock(m_Lock);
        // Cleared only once the overlay is open, so a failed opening leaves the ad available for
        // another try. From here Load accepts the placement again.
        m_Placements[placementName].loaded = false;
    }
    m_Overlay = overlay;
    // The weak pointer lets the overlay outlive the SDK without keeping it alive.
    overlay->Play(weak_from_this(), adType, placementName, m_Settings.adPlaySeconds);
    Raise([=](AdListenerProxy& proxy) { proxy.opened(adType, placementName); });
    Raise([=](AdListenerProxy& proxy) { proxy.shown(adType, placementName); });
}

void SimulatedSdk::ShowOfferWall(const std::string& placementName) {
    const bool onScreen = m_Overlay.IsAlive() || m_Wall.IsAlive();
    if (onScreen || !IsLoaded(placementName)) {
        Raise([=](AdListenerProxy& proxy) {
            proxy.error(kOfferWall, placementName, kNotLoadedCode,
                        onScreen ? "another ad is showing" : "not loaded");
        });
        return;
    }
    UISimulatedOfferWall* wall = nullptr;
    try {
        wall = UIBase::OpenUI<UISimulatedOfferWall>();
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("simulated offer wall did not open: ") + error.what());
        Raise([=](AdListenerProxy& proxy) {
            proxy.error(kOfferWall, placementName, kNotLoadedCode, "show failed");
        });
        return;
    }
    // An offer wall stays available after it was shown, as real ones do.
    m_Wall = wall;
    wall->Show(weak_from_this(), placementName, Offers());
    Raise([=](AdListenerProxy& proxy) { proxy.opened(kOfferWall, placementName); });
    Raise([=](AdListenerProxy& proxy) { proxy.shown(kOfferWall, placementName); });
}

void SimulatedSdk::OnAdClicked(const std::string& adType, const std::string& placementName) {
    Raise([=](AdListenerProxy& proxy) { proxy.clicked(adType, placementName); });
}

void SimulatedSdk::OnAdPlayEnded(const std::string& adType, const std::string& placementName) {
    Raise([=](AdListenerProxy& proxy) { proxy.playended(adType, placementName); });
    // Raised second, so the listener hears the end of play before the reward.
    if (adType == kRewarded) Raise([=](AdListenerProxy& proxy) { proxy.rewarded(adType, placementName); });
}

void SimulatedSdk::OnAdClosed(const std::string& adType, const std::string& placementName) {
    Raise([=](AdListenerProxy& proxy) { proxy.closed(adType, placementName); });
    // Mediation reloads rewarded videos by itself; interstitials wait for the client.
    if (adType == kRewarded) Load(adType, placementName);
}

void SimulatedSdk::OnOfferCompleted(const SimulatedOffer& offer) {
    // The task takes secret, account and offer by value, so the wall's offer need not outlive this
    // call. The account is read at completion, not when the wall opened.
    engine::Spawn(m_Postbacks,
                  SendOfferwallPostbackAsync(m_Settings.offerwallSecret, OfferwallAccount(), offer));
}

void SimulatedSdk::OnOfferWallClosed(const std::string& placementName) {
    Raise([=](AdListenerProxy& proxy) { proxy.closed(kOfferWall, placementName); });
}

const std::vector<SimulatedOffer>& SimulatedSdk::Offers() {
    // Built on the first call and kept for the program's run, so the returned reference stays
    // valid.
    static const std::vector<SimulatedOffer> offers{
        {"sim-blockquest-level5", "Reach level 5 in Block Quest", 1500},
        {"sim-garden-survey", "Answer a short survey on gardening", 400},
        {"sim-tiletown-install", "Install and open Tile Town", 800},
    };
    return offers;
}

}  // namespace tindra
