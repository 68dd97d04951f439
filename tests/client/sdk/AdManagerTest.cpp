/*
 * Follows ad states from the SDK double to the game's listeners and checks what the manager does
 * on its own: reloading, preloading and announcing a show. Callbacks start on the double's worker
 * thread, and the manager hands them over on the main thread while the game loop is pumped. A test
 * therefore raises callbacks through `ads`, pumps until the expected states have arrived, and then
 * compares the recorded lists. Registering on a loaded placement delivers Ready at once, so
 * whether SetLoaded comes before or after RegistAD changes what a listener records.
 */
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/client/sdk/AdTestFixture.h"
#include "tests/support/LogCapture.h"

namespace tindra::testing {
namespace {

using Callback = FakeMediationAds::Callback;

class AdManagerTest : public AdFixture {
protected:
    /// Registers for `placement` and records each state it receives.
    std::shared_ptr<AdEventComponent> Record(E_AdPlacement placement, std::vector<E_AdState>& into) {
        // The listener keeps a reference to `into`, which may receive Ready before this returns,
        // so the vector has to outlive the registration.
        return SdkBrenn::RegistAD(placement, [&into](E_AdState state) { into.push_back(state); });
    }
};

TEST_F(AdManagerTest, CallbacksFromTheSdkThreadReachListenersOnTheMainThreadInOrder) {
    std::vector<E_AdState> states;
    std::vector<std::thread::id> threads;
    std::vector<std::pair<E_AdState, E_AdType>> mainLoop;
    auto component = SdkBrenn::RegistAD(E_AdPlacement::Reward, [&](E_AdState state) {
        states.push_back(state);
        threads.push_back(std::this_thread::get_id());
    });
    auto subscription = SdkBrenn::SetAdStateListener(
        [&](E_AdState state, E_AdType type) { mainLoop.emplace_back(state, type); });

    // Done after registering, so no immediate Ready is added to the five states of the show.
    ads->SetLoaded("Reward", true);
    SdkBrenn::ShowAd(E_AdPlacement::Reward);
    ASSERT_TRUE(PumpUntil([&] { return states.size() == 5; }));

    const std::vector<E_AdState> expected{E_AdState::Shown, E_AdState::Opened, E_AdState::Playended,
                                          E_AdState::Rewarded, E_AdState::Closed};
    EXPECT_EQ(states, expected);
    for (std::thread::id thread : threads) EXPECT_EQ(thread, std::this_thread::get_id());
    // Together with the check above this proves the handover: the SDK called on other threads, the
    // listeners ran on this one.
    for (std::thread::id thread : ads->CallbackThreads()) EXPECT_NE(thread, std::this_thread::get_id());
    // Stops the test on a wrong size, since the loop below indexes five entries.
    ASSERT_EQ(mainLoop.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(mainLoop[i].first, expected[i]);
        EXPECT_EQ(mainLoop[i].second, E_AdType::Rewarded);
    }
}

TEST_F(AdManagerTest, ARegistrationGetsReadyAtOnceOnlyWhileItsPlacementIsLoaded) {
    ads->SetLoaded("Reward", true);
    std::vector<E_AdState> loaded, notLoaded;
    auto first = Record(E_AdPlacement::Reward, loaded);
    EXPECT_EQ(loaded, std::vector<E_AdState>{E_AdState::Ready});  // before RegistAD returned
    auto second = Record(E_AdPlacement::Inter_win, notLoaded);
    EXPECT_TRUE(notLoaded.empty());

    ads->SetAdsReady(false);  // a loaded unit does not count while the SDK itself is not ready
    std::vector<E_AdState> sdkDown;
    auto third = Record(E_AdPlacement::Reward, sdkDown);
    EXPECT_TRUE(sdkDown.empty());
}

TEST_F(AdManagerTest, EveryRegistrationOnAPlacementGetsItsStatesAndNoOtherPlacements) {
    std::vector<E_AdState> rewardA, rewardB, inter;
    auto a = Record(E_AdPlacement::Reward, rewardA);
    auto b = Record(E_AdPlacement::Reward, rewardB);
    auto c = Record(E_AdPlacement::Inter_win, inter);

    // The two placements are interleaved on purpose: a state sent to the wrong listeners would
    // show up in their lists.
    ads->Raise(Callback::Clicked, "Inter_win");
    ads->Raise(Callback::Clicked, "Reward");
    ads->Raise(Callback::Opened, "Inter_win");
    ads->Raise(Callback::Rewared, "Reward");
    ASSERT_TRUE(PumpUntil([&] { return rewardB.size() == 2 && inter.size() == 2; }));
    // Extra frames give a stray or doubled state time to arrive before the lists are compared.
    game.Step(3);

    const std::vector<E_AdState> rewardStates{E_AdState::Clicked, E_AdState::Rewarded};
    EXPECT_EQ(rewardA, rewardStates);
    EXPECT_EQ(rewardB, rewardStates);
    EXPECT_EQ(inter, (std::vector<E_AdState>{E_AdState::Clicked, E_AdState::Opened}));
}

TEST_F(AdManagerTest, AnInterstitialErrorReloadsItThreeSecondsLaterAndNotBefore) {
    std::vector<E_AdState> states;
    auto component = Record(E_AdPlacement::Inter_win, states);
    ads->Raise(Callback::Error, "Inter_win");
    ASSERT_TRUE(PumpUntil([&] { return !states.empty(); }));
    game.Step(1);  // the posted reload has started its wait by now

    // 2.95 seconds is just short of the three second wait, and another 0.1 makes 3.05, just past
    // it.
    game.Step(1, 2.95);
    EXPECT_TRUE(CallsStartingWith("Load").empty());
    game.Step(1, 0.1);
    EXPECT_EQ(CallsStartingWith("Load"), std::vector<std::string>{"LoadInterstitial:Inter_win"});
}

TEST_F(AdManagerTest, ClosedInterstitialsAndAnyErrorReloadByTypeWhileClosedVideosAndWallsDoNot) {
    struct Case {
        Callback callback;
        const char* placement;
        std::vector<std::string> loads;
    };
    const Case cases[] = {
        {Callback::Closed, "Inter_win", {"LoadInterstitial:Inter_win"}},
        {Callback::Error, "Reward", {"LoadRewardVideo:Reward"}},
        {Callback::Error, "FyberOfferWall", {"LoadOfferWall:FyberOfferWall"}},
        {Callback::Closed, "Reward", {}},
        {Callback::Closed, "ISOfferWall", {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.placement);
        // The call list keeps growing through the cases, so only the entries after this index
        // belong to the current one.
        const std::size_t before = CallsStartingWith("Load").size();
        // Counts the raised state and the Ready that follows a reload: a case that reloads ends at
        // 2, the others at 1.
        int delivered = 0;
        auto subscription = SdkBrenn::SetAdStateListener([&](E_AdState, E_AdType) { ++delivered; });
        ads->Raise(test.callback, test.placement);
        ASSERT_TRUE(PumpUntil([&] { return delivered > 0; }));
        game.Step(1);
        // The reload's wait began in the step before, so 3.1 seconds carries it past the three
        // second mark.
        game.Step(1, 3.1);
        game.Step(2);
        std::vector<std::string> loads = CallsStartingWith("Load");
        EXPECT_EQ(std::vector<std::string>(loads.begin() + static_cast<std::ptrdiff_t>(before), loads.end()),
                  test.loads);
        // A reload's own Ready comes back through the worker; let it settle before the next case.
        ASSERT_TRUE(PumpUntil([&] { return delivered >= 1 + static_cast<int>(test.loads.size()); }));
    }
}

TEST_F(AdManagerTest, StatesRaisedByAListenerOnTheMainThreadAreDeliveredInTheSameDrain) {
    ads->SetLoaded("Reward", true);
    ads->SetInline(true);  // the SDK answers the show on the calling thread, inside the drain
    std::vector<E_AdState> states, leaving;
    auto component = SdkBrenn::RegistAD(E_AdPlacement::Reward, [&](E_AdState state) {
        states.push_back(state);
        // Shows the ad from inside a listener, so the five states of the show are raised while
        // Clicked is still being handed out.
        if (state == E_AdState::Clicked) SdkBrenn::Manager().ShowRewardedVideo("Reward");
    });
    // Declared first so the listener can capture it. Ready arrives during RegistAD, while this is
    // still null, but only Shown uses it, and by then it is set.
    std::shared_ptr<AdEventComponent> leaver;
    leaver = SdkBrenn::RegistAD(E_AdPlacement::Reward, [&](E_AdState state) {
        leaving.push_back(state);
        if (state == E_AdState::Shown) SdkBrenn::UnRegistAD(leaver);
    });
    // Drops the Ready both listeners got on registering with a loaded placement.
    states.clear();
    leaving.clear();

    ads->Raise(Callback::Clicked, "Reward");
    // Pumping stops as soon as one state is in, so finding all six right afterwards shows that
    // they came in a single drain.
    ASSERT_TRUE(PumpUntil([&] { return !states.empty(); }));
    const std::vector<E_AdState> expected{E_AdState::Clicked,   E_AdState::Shown,    E_AdState::Opened,
                                          E_AdState::Playended, E_AdState::Rewarded, E_AdState::Closed};
    EXPECT_EQ(states, expected);
    // Unregistered during the drain: it still gets the rest of that drain, and nothing after.
    EXPECT_EQ(leaving, expected);

    ads->SetInline(false);
    // Nobody here registered for this placement, so only Opened on Reward is added and the count
    // goes from 6 to 7.
    ads->Raise(Callback::Clicked, "ISOfferWall");
    ads->Raise(Callback::Opened, "Reward");
    ASSERT_TRUE(PumpUntil([&] { return states.size() == 7; }));
    EXPECT_EQ(leaving, expected);
}

TEST_F(AdManagerTest, AListenerThatThrowsIsLoggedAndRemovedWhileTheOthersGoOn) {
    engine::testing::LogCapture log;
    int throwingCalls = 0;
    std::vector<E_AdState> others;
    auto throwing = SdkBrenn::RegistAD(E_AdPlacement::Inter_win, [&](E_AdState) {
        ++throwingCalls;
        throw std::runtime_error("listener broke");
    });
    auto fine = Record(E_AdPlacement::Inter_win, others);

    ads->Raise(Callback::Opened, "Inter_win");
    ASSERT_TRUE(PumpUntil([&] { return others.size() == 1; }));
    // The second state shows the removal: the healthy listener receives it, while the throwing one
    // stays at a single call.
    ads->Raise(Callback::Clicked, "Inter_win");
    ASSERT_TRUE(PumpUntil([&] { return others.size() == 2; }));

    EXPECT_EQ(throwingCalls, 1);
    EXPECT_EQ(log.Count(engine::LogType::Exception, "listener broke"), 1);
}

TEST_F(AdManagerTest, PreloadWaitsForTheSdkThenLoadsEachPlacementByTypeInOrder) {
    ads->SetAdsReady(false);
    // Keeps the loads silent, so no Ready callbacks come back during the test.
    ads->SetLoadsSucceed(false);
    SdkBrenn::LoadAllAd();
    // Several frames pass without a load, so the preload is waiting for the SDK and has not given
    // up, as the loads after SetAdsReady(true) show.
    game.Step(5);
    EXPECT_TRUE(CallsStartingWith("Load").empty());

    ads->SetAdsReady(true);
    game.Step(2);
    EXPECT_EQ(CallsStartingWith("Load"),
              (std::vector<std::string>{"LoadInterstitial:Inter_win", "LoadRewardVideo:Reward",
                                        "LoadOfferWall:ISOfferWall", "LoadOfferWall:FyberOfferWall"}));
}

TEST_F(AdManagerTest, ShowRaisesOnAdShowWithTheTypeJustBeforeShowingAndNothingWhenNotReady) {
    engine::testing::LogCapture log;
    std::vector<std::string> seen;
    auto subscription = SdkBrenn::SetAdShowListenner([&](E_AdType type) {
        // Notes how many shows the SDK had received when the event fired. "Inter after 0" means
        // the event came before its own show was recorded.
        seen.push_back(std::string(ToString(type)) + " after " +
                       std::to_string(CallsStartingWith("Show").size()));
    });

    SdkBrenn::ShowAd(E_AdPlacement::Inter_win);  // nothing loaded
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(CallsStartingWith("Show").empty());

    ads->SetLoaded("Inter_win", true);
    ads->SetLoaded("ISOfferWall", true);
    ads->SetLoaded("Reward", true);
    SdkBrenn::ShowAd(E_AdPlacement::Inter_win);
    SdkBrenn::ShowAd(E_AdPlacement::ISOfferWall);
    SdkBrenn::ShowAd(E_AdPlacement::Reward);
    EXPECT_EQ(seen, (std::vector<std::string>{"Inter after 0", "OfferWall after 1", "Rewarded after 2"}));
    EXPECT_EQ(CallsStartingWith("Show"),
              (std::vector<std::string>{"ShowInterstitial:Inter_win", "ShowOfferWall:ISOfferWall",
                                        "ShowRewardedVideo:Reward"}));
    // Two lines for Inter_win: the refused attempt with nothing loaded is logged as well as the
    // one that showed.
    EXPECT_EQ(log.Count(engine::LogType::Log, "ShowAd  : Placement = Inter_win"), 2);
    EXPECT_EQ(log.Count(engine::LogType::Log, "OfferWall Ready  = True"), 1);

    SdkBrenn::ClearAdListenters();
    // The earlier show used up the ad. Loading it again makes the cleared listener the only reason
    // no event is seen.
    ads->SetLoaded("Reward", true);
    SdkBrenn::ShowAd(E_AdPlacement::Reward);
    EXPECT_EQ(seen.size(), 3u);
}

}  // namespace
}  // namespace tindra::testing
