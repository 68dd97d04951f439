/*
 * Checks when a closed reward is followed by an interstitial. Each table row puts the stored card
 * counts, the time of the last ad and the loaded state in place, then calls OnRewardClosed once.
 * The outcome is read from the fake's show calls, the tracker events, lastSouce and the log. The
 * rows share one fixture, so each rewrites the state the decision reads.
 */
#include <chrono>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "client/net/ServerManager.h"
#include "client/sdk/GlobalAdLstener.h"
#include "client/sdk/InterstitialPacing.h"
#include "client/state/TindraRemoteConfig.h"
#include "tests/client/sdk/AdTestFixture.h"
#include "tests/support/LogCapture.h"

namespace tindra::testing {
namespace {

class PacingTest : public AdFixture {
protected:
    // The remote values are statics and the second test changes them, so both are set again for
    // every test. The clock is synchronised first because the tests count the last ad's time back
    // from it.
    PacingTest() {
        SyncServerClock();
        TindraRemoteConfig::noInterScratchCount = 10;
        TindraRemoteConfig::adCountDown = 50;
        SdkBrenn::Instance();
    }
};

TEST_F(PacingTest, TheInterstitialFollowsOnlyCardRewardsPastTheLifetimeAndDailyCountsAndTheCoolDown) {
    struct Case {
        const char* what;
        E_InterSource source;
        int totalBefore;
        int todayBefore;
        std::optional<int> secondsSinceLastAd;  // none: never set
        bool interReady;
        bool shows;
    };
    // The card just closed counts too: a total of 8 becomes 9, below the 10 set above, while 9
    // becomes 10 and passes. In the same way 1 card today becomes 2 and blocks, 2 becomes 3 and
    // passes. The cool-down must be exceeded, so 50 s blocks and 51 s passes. Rows about one limit
    // use values that pass the others.
    const Case cases[] = {
        {"9th card of the lifetime", E_InterSource::cardReward, 8, 5, std::nullopt, true, false},
        {"10th card of the lifetime", E_InterSource::cardReward, 9, 5, std::nullopt, true, true},
        {"2nd card of the day", E_InterSource::cardReward, 20, 1, std::nullopt, true, false},
        {"3rd card of the day", E_InterSource::cardReward, 20, 2, std::nullopt, true, true},
        {"exactly 50 s after the last ad", E_InterSource::cardReward, 20, 5, 50, true, false},
        {"51 s after the last ad", E_InterSource::cardReward, 20, 5, 51, true, true},
        {"interstitial not loaded", E_InterSource::cardReward, 20, 5, std::nullopt, false, false},
        {"a wheel reward", E_InterSource::wheelReward, 20, 5, std::nullopt, true, false},
        {"an offer wall reward", E_InterSource::offerWallReward, 20, 5, std::nullopt, true, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        engine::testing::LogCapture log;
        LocalStorage::SetTotalScratchedCard(test.totalBefore);
        LocalStorage::SetTodayScratchedCard(test.todayBefore);
        LocalStorage::SetLastAdShowAd(test.secondsSinceLastAd
                                          ? ServerManager::ServerTime().Now() -
                                                std::chrono::seconds(*test.secondsSinceLastAd)
                                          : FromTicks(0));
        ads->SetLoaded("Inter_win", test.interReady);
        GlobalAdLstener::lastSouce = E_InterSource::Unknown;
        tracker->events.clear();
        // Shows of earlier rows are still recorded, so only the difference belongs to this row.
        const std::size_t showsBefore = CallsStartingWith("Show").size();

        InterstitialPacing::OnRewardClosed(test.source);

        // A card reward moves both counts even when no ad follows; other sources leave them alone.
        const bool counted = test.source == E_InterSource::cardReward;
        EXPECT_EQ(LocalStorage::TotalScratchedCard(), test.totalBefore + (counted ? 1 : 0));
        EXPECT_EQ(LocalStorage::TodayScratchedCard(), test.todayBefore + (counted ? 1 : 0));
        EXPECT_EQ(CallsStartingWith("Show").size() - showsBefore, test.shows ? 1u : 0u);
        if (test.shows) {
            // One show is reported to both trackers with the same arguments, AF first.
            const std::string args = R"({"ad_platform":"IronSource","placementname":"cardReward"})";
            EXPECT_EQ(tracker->events, (std::vector<std::string>{"AF af_af_adview_inter " + args,
                                                                 "FB af_fb_adview_inter " + args}));
            EXPECT_EQ(GlobalAdLstener::lastSouce, E_InterSource::cardReward);
            EXPECT_EQ(CallsStartingWith("Show").back(), "ShowInterstitial:Inter_win");
        } else {
            EXPECT_TRUE(tracker->events.empty());
            EXPECT_EQ(GlobalAdLstener::lastSouce, E_InterSource::Unknown);
        }
        // The readiness is logged once every count and the cool-down have passed.
        const bool asked = test.interReady ? test.shows : true;
        // In the row with an unloaded ad every limit is passed, so readiness is logged once
        // although nothing shows. In the 9th card row the ad is loaded but a limit stops the check
        // earlier, so nothing is logged.
        EXPECT_EQ(log.Count(engine::LogType::Log, "needshow inter ready"), asked && counted ? 1 : 0);
    }
}

TEST_F(PacingTest, TheRemoteValuesReplaceTheDefaultCounts) {
    // Two cards before become three with this one, and 11 s is more than 10. Under the
    // constructor's 10 and 50 the same state would show nothing, so a show proves that the values
    // are read when the reward closes.
    TindraRemoteConfig::noInterScratchCount = 3;
    TindraRemoteConfig::adCountDown = 10;
    ads->SetLoaded("Inter_win", true);
    LocalStorage::SetTotalScratchedCard(2);
    LocalStorage::SetTodayScratchedCard(2);
    LocalStorage::SetLastAdShowAd(ServerManager::ServerTime().Now() - std::chrono::seconds(11));
    InterstitialPacing::OnRewardClosed(E_InterSource::cardReward);
    EXPECT_EQ(CallsStartingWith("Show"), std::vector<std::string>{"ShowInterstitial:Inter_win"});
}

}  // namespace
}  // namespace tindra::testing
