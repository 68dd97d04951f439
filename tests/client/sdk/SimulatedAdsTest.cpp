/*
 * Drives the simulated ad SDK inside a headless game: start it, load a placement, show it, then
 * step frames or click on the overlay. The callbacks come from a worker thread and are collected
 * by the fixture's CallLog, so a test pumps until the expected one is logged before it goes on.
 * The overlay is looked up by path, and its countdown and close button tell how far the ad has
 * played. Most tests end by comparing the complete list of callbacks, which catches extra ones as
 * well as a wrong order.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "client/sdk/SdkBrenn.h"
#include "client/sdk/SdkManager.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "tests/client/sdk/SimulatedFixture.h"
#include "tests/support/LogCapture.h"

namespace tindra {
namespace {

using engine::testing::TestHost;
using Calls = std::vector<std::string>;

constexpr const char* kOverlay = "Canvas_Top/UISimulatedAd";

class SimulatedAdsTest : public simulatedtest::SimulatedFixture {
protected:
    // A missing object counts as inactive, so this can be asked whether or not the overlay exists.
    static bool Active(const std::string& path) {
        engine::GameObject* object = TestHost::Find(path);
        return object != nullptr && object->ActiveInHierarchy();
    }
    static std::string Countdown() {
        return TestHost::ReadText(std::string(kOverlay) + "/tapArea/countdownText");
    }
    // The calls after the first `skip` ones.
    Calls CallsFrom(std::size_t skip) const {
        Calls all = calls.Calls();
        // The minimum keeps the start inside the list when fewer than `skip` calls were logged;
        // otherwise the iterator would pass the end.
        return Calls(all.begin() + static_cast<std::ptrdiff_t>(std::min(skip, all.size())), all.end());
    }
};

TEST_F(SimulatedAdsTest, TheFacadeBuildsItBySettingsReadyOnlyAfterTheStartWithTheSettingsValues) {
    // A start this long leaves frames in which the SDK can be seen not ready yet; the fixture's
    // 0.01 s could be over too soon.
    settings.sdkStartSeconds = 0.3;
    settings.remoteConfig = {{"RmCfg_Ad_PubCountDownTime", "90"}};
    settings.country = "GB";
    GameConsts::Use(settings);
    // No implementation is handed over, so the facade has to build one from the settings put in
    // use just before.
    SdkManager::UseImplementations({});
    engine::TaskScope scope;
    bool trackerReady = false;
    bool remoteReady = false;
    // The lambda captures nothing: the flag and the pointer are parameters and are kept in the
    // coroutine's frame while it is suspended.
    auto wait = [](bool remote, bool* done) -> engine::Task<void> {
        if (remote)
            co_await SdkBrenn::WaitForRemoteConfigReady();
        else
            co_await SdkBrenn::WaitForIsReady();
        *done = true;
    };
    engine::Spawn(scope, wait(false, &trackerReady));
    engine::Spawn(scope, wait(true, &remoteReady));

    EXPECT_FALSE(SdkBrenn::Manager().IsEventTrackerReady()) << "still starting";
    // A value asked for too early reads as empty text, just like the unconfigured key further
    // down.
    EXPECT_EQ(SdkBrenn::GetRemoteValue("RmCfg_Ad_PubCountDownTime"), "") << "nothing arrived yet";
    host.Step();
    EXPECT_FALSE(trackerReady);
    EXPECT_FALSE(remoteReady);

    ASSERT_TRUE(Pump([&] { return trackerReady && remoteReady; }));
    EXPECT_TRUE(SdkBrenn::Manager().IsAdsReady());
    EXPECT_EQ(SdkBrenn::GetRemoteValue("RmCfg_Ad_PubCountDownTime"), "90");
    EXPECT_EQ(SdkBrenn::GetRemoteValue("RmCfg_Ad_Inter_FirstShowCount"), "");
    EXPECT_EQ(SdkBrenn::GetContryCode(), "GB");
    EXPECT_EQ(SdkBrenn::GetChannel(), "desktop");
    EXPECT_FALSE(SdkBrenn::IsOrganic());
}

TEST_F(SimulatedAdsTest, ALoadRaisesReadyFromTheWorkerThreadAfterTheConfiguredErrorsOfEachPlacement) {
    // Each placement fails its first two loads. For Reward, loads one and two end in 509 and the
    // third in Ready; Inter_win then fails on its first load because its own count starts afresh.
    settings.adLoadErrors = 2;
    SimulatedSdk& ads = Start();
    ads.LoadRewardVideo("Reward");
    ads.LoadRewardVideo("Reward");  // already loading: no second load
    ASSERT_TRUE(PumpFor("Error:Reward:509"));
    EXPECT_FALSE(ads.IsRewardedVideoReady("Reward"));
    ads.LoadRewardVideo("Reward");
    // The first error is already in the log, so PumpFor would return at once; the exact count
    // waits for the second.
    ASSERT_TRUE(Pump([&] { return calls.Count("Error:Reward:509") == 2; }));
    ads.LoadRewardVideo("Reward");
    ASSERT_TRUE(PumpFor("Ready:Reward"));
    EXPECT_TRUE(ads.IsRewardedVideoReady("Reward"));

    ads.LoadInterstitial("Inter_win");  // its own count of errors
    ASSERT_TRUE(PumpFor("Error:Inter_win:509"));
    EXPECT_FALSE(ads.IsInterstitialReady("Inter_win"));

    // The doubled load at the start would show up here as one more callback.
    EXPECT_EQ(calls.Calls(), (Calls{"initSuccessful", "Error:Reward:509", "Error:Reward:509", "Ready:Reward",
                                    "Error:Inter_win:509"}));
    EXPECT_FALSE(calls.AnyOnMainThread());
}

TEST_F(SimulatedAdsTest, AShownRewardedVideoCountsDownThenRaisesItsCallbacksInOrderAndReloadsItself) {
    SimulatedSdk& ads = Start();
    ads.LoadRewardVideo("Reward");
    ASSERT_TRUE(PumpFor("Ready:Reward"));
    // The start and the first load are already logged; the comparison at the end begins after
    // them.
    const std::size_t before = calls.Calls().size();

    ads.ShowRewardedVideo("Reward");
    EXPECT_FALSE(ads.IsRewardedVideoReady("Reward")) << "a shown ad is used up";
    ASSERT_TRUE(Active(kOverlay));
    EXPECT_EQ(TestHost::ReadText(std::string(kOverlay) + "/titleText"), "Advertisement");
    // The countdown starts at the fixture's adPlaySeconds of 3.
    EXPECT_EQ(Countdown(), "3");
    EXPECT_FALSE(Active(std::string(kOverlay) + "/closeButton"));
    ASSERT_TRUE(PumpFor("Shown:Reward"));

    // One frame of a whole second, so 3 becomes 2.
    host.Step(1, 1.0);
    EXPECT_EQ(Countdown(), "2");
    // A tap on a playing ad is reported as a click but neither ends it nor brings the close button
    // forward.
    host.Click(std::string(kOverlay) + "/tapArea");
    ASSERT_TRUE(PumpFor("Clicked:Reward"));
    EXPECT_EQ(calls.Count("Playended:Reward"), 0) << "still playing";
    EXPECT_FALSE(Active(std::string(kOverlay) + "/closeButton"));

    // The remaining 2 s pass in one frame. Only at 0 does the close button appear, and the reward
    // comes before the player closes the ad.
    host.Step(1, 2.0);
    EXPECT_EQ(Countdown(), "0");
    EXPECT_TRUE(Active(std::string(kOverlay) + "/closeButton"));
    ASSERT_TRUE(PumpFor("Rewared:Reward"));
    EXPECT_EQ(calls.Count("Closed:Reward"), 0) << "closed only when the player closes it";

    host.Click(std::string(kOverlay) + "/closeButton");
    ASSERT_TRUE(PumpFor("Closed:Reward"));
    // One more frame lets the removal of the overlay finish before it is looked up.
    host.Step();
    EXPECT_EQ(TestHost::Find(kOverlay), nullptr);
    // The first Ready came from the load above; the second can only come from the SDK's own
    // reload.
    ASSERT_TRUE(Pump([&] { return calls.Count("Ready:Reward") == 2; }))
        << "mediation reloads rewarded videos";
    EXPECT_EQ(CallsFrom(before), (Calls{"Opened:Reward", "Shown:Reward", "Clicked:Reward", "Playended:Reward",
                                        "Rewared:Reward", "Closed:Reward", "Ready:Reward"}));
    EXPECT_FALSE(calls.AnyOnMainThread());
}

TEST_F(SimulatedAdsTest, AnInterstitialEndsWithoutARewardAndWaitsForTheClientToReloadIt) {
    SimulatedSdk& ads = Start();
    ads.LoadInterstitial("Inter_win");
    ASSERT_TRUE(PumpFor("Ready:Inter_win"));
    const std::size_t before = calls.Calls().size();

    ads.ShowInterstitial("Inter_win");
    ASSERT_TRUE(PumpFor("Shown:Inter_win"));
    // A single 3 s frame plays the whole ad, so the close button can be clicked next.
    host.Step(1, 3.0);
    ASSERT_TRUE(PumpFor("Playended:Inter_win"));
    host.Click(std::string(kOverlay) + "/closeButton");
    ASSERT_TRUE(PumpFor("Closed:Inter_win"));
    // A load started after the close finishes after any reload the close would have started.
    ads.LoadOfferWall("ISOfferWall");
    ASSERT_TRUE(PumpFor("Ready:ISOfferWall"));

    EXPECT_EQ(CallsFrom(before), (Calls{"Opened:Inter_win", "Shown:Inter_win", "Playended:Inter_win",
                                        "Closed:Inter_win", "Ready:ISOfferWall"}));
    // The shown ad is used up and nothing loaded another.
    EXPECT_FALSE(ads.IsInterstitialReady("Inter_win"));
}

TEST_F(SimulatedAdsTest, AnOverlayThatGoesWithItsSceneMidPlayStillReportsTheCloseButNoReward) {
    SimulatedSdk& ads = Start();
    ads.LoadRewardVideo("Reward");
    ASSERT_TRUE(PumpFor("Ready:Reward"));
    ads.ShowRewardedVideo("Reward");
    ASSERT_TRUE(PumpFor("Shown:Reward"));

    // Destroying the overlay bypasses both the countdown and the close button. Closed must come
    // all the same, since it tells the client that the ad is over, but an ad cut short earns no
    // reward.
    engine::Destroy(TestHost::Find(kOverlay));
    ASSERT_TRUE(PumpFor("Closed:Reward"));
    EXPECT_EQ(calls.Count("Playended:Reward"), 0);
    EXPECT_EQ(calls.Count("Rewared:Reward"), 0);
    // Another placement is shown afterwards to check that the lost overlay does not leave the SDK
    // believing an ad is still open.
    ads.LoadInterstitial("Inter_win");
    ASSERT_TRUE(PumpFor("Ready:Inter_win"));
    ads.ShowInterstitial("Inter_win");
    EXPECT_TRUE(Active(kOverlay)) << "the next ad may play";
}

TEST_F(SimulatedAdsTest, ShowingAPlacementThatIsNotLoadedRaisesAnErrorAndOpensNothing) {
    SimulatedSdk& ads = Start();
    ads.ShowRewardedVideo("Reward");
    ads.ShowInterstitial("Inter_win");
    ads.ShowOfferWall("ISOfferWall");
    // Waiting for the last of the three errors is enough, because the list below expects them in
    // the order of the calls. Code 510 marks a show without a loaded ad, where a failed load gave
    // 509.
    ASSERT_TRUE(PumpFor("Error:ISOfferWall:510"));
    EXPECT_EQ(calls.Calls(),
              (Calls{"initSuccessful", "Error:Reward:510", "Error:Inter_win:510", "Error:ISOfferWall:510"}));
    EXPECT_EQ(TestHost::Find(kOverlay), nullptr);
    EXPECT_EQ(TestHost::Find("Canvas_Top/UISimulatedOfferWall"), nullptr);
}

}  // namespace
}  // namespace tindra
