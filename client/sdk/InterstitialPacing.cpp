/*
 * Counts each settled card reward, then passes through a chain of early returns that ends in
 * showing an interstitial. The counters and the last close time live in LocalStorage, the limits
 * in TindraRemoteConfig.
 */
#include "client/sdk/InterstitialPacing.h"

#include <chrono>
#include <string>

#include "client/core/Format.h"
#include "client/net/ServerManager.h"
#include "client/sdk/EventLogArgs.h"
#include "client/sdk/GlobalAdLstener.h"
#include "client/sdk/SdkBrenn.h"
#include "client/state/LocalStorage.h"
#include "client/state/TindraRemoteConfig.h"
#include "engine/core/Log.h"

namespace tindra {

namespace {

constexpr int kFirstCardOfTheDay = 3;

}  // namespace

void InterstitialPacing::OnRewardClosed(E_InterSource source) {
    if (source != E_InterSource::cardReward) return;
    const int total = LocalStorage::TotalScratchedCard() + 1;
    const int today = LocalStorage::TodayScratchedCard() + 1;
    // Saved before any check, so cards that lead to no ad still count towards the limits.
    LocalStorage::SetTotalScratchedCard(total);
    LocalStorage::SetTodayScratchedCard(today);
    if (total < TindraRemoteConfig::noInterScratchCount || today < kFirstCardOfTheDay) return;

    // Tick 0 is what an entry never written reads as.
    const DateTime lastClose = LocalStorage::LastAdShowAd();
    // With no ad close stored yet, the cool-down is skipped. Otherwise a wait exactly equal to it
    // still blocks.
    if (ToTicks(lastClose) != 0) {
        const auto since = ServerManager::ServerTime().Now() - lastClose;
        if (since <= std::chrono::seconds(TindraRemoteConfig::adCountDown)) return;
    }

    const bool ready = SdkBrenn::IsPlacementReady(E_AdPlacement::Inter_win);
    engine::Debug::Log(Format::Composite("needshow inter ready {0}", ready));
    if (!ready) return;

    const ADArgs args{"IronSource", std::string(ToString(source))};
    SdkBrenn::LogEvent(std::string(SdkBrennLog::AD_VIEW_INTER), args, E_EventPlatform::AF);
    SdkBrenn::LogEvent(std::string(SdkBrennLog::AD_VIEW_INTER), args, E_EventPlatform::FB);
    // Must precede ShowAd, so that a click on this ad finds its source.
    GlobalAdLstener::OnInterPlay(source);
    SdkBrenn::ShowAd(E_AdPlacement::Inter_win);
}

}  // namespace tindra
