/*
 * Drives the ad button, the global ad listener and the interstitial cover against a mediation
 * double and a recording tracker. Taps and shows go down through the facade to the double, where
 * the recorded calls are checked, while its callbacks come back from a worker, so tests pump
 * frames until the effect arrives. The listener tests skip that route and call the static handlers
 * directly, then look at the stored time, the remembered source and the logged events. That source
 * is static and outlives a test, so its fixture resets it.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "client/net/ServerManager.h"
#include "client/sdk/AdsButton.h"
#include "client/sdk/GlobalAdLstener.h"
#include "client/sdk/UIAdBreaker.h"
#include "client/ui/UITipsPopup.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/client/sdk/AdTestFixture.h"

namespace tindra::testing {
namespace {

using Callback = FakeMediationAds::Callback;

class AdsButtonTest : public AdFixture {
protected:
    /// A clickable button with an AdsButton on a fresh canvas, enabled and awake.
    AdsButton& MakeButton(E_AdPlacement placement, E_RVSource source = E_RVSource::scratchCard) {
        // The counter keeps canvas names distinct (Canvas1, Canvas2 and so on), since one test may
        // build several buttons and nothing here removes the earlier canvases.
        engine::GameObject& canvas = game.CreateCanvas("Canvas" + std::to_string(++m_Canvases)).Owner();
        engine::GameObject& object = canvas.CreateChild("videoButton");
        object.Transform().SetSizeDelta({300.0f, 100.0f});
        object.AddComponent<engine::Image>();
        object.AddComponent<engine::Button>();
        AdsButton& button = object.AddComponent<AdsButton>();
        button.placement = placement;
        button.rvSouce = source;
        button.SetEnabled(false);  // registration follows the placement set above
        button.SetEnabled(true);
        game.Step();
        return button;
    }

    // Null means that no tips popup is in the scene, so callers can poll this and must check it
    // before reading the form.
    UITipsPopup* OpenTips() {
        engine::GameObject* found = engine::testing::TestHost::Find("Canvas_Popup/UITipsPopup");
        return found ? found->GetComponent<UITipsPopup>() : nullptr;
    }

private:
    int m_Canvases = 0;
};

TEST_F(AdsButtonTest, ATapWhileNotReadyRunsOnNotReadyThenOpensTheTipsFormOfItsPlacement) {
    struct Case {
        E_AdPlacement placement;
        E_UITipsPopupType form;
    };
    for (Case test : {Case{E_AdPlacement::Reward, E_UITipsPopupType::Video},
                      Case{E_AdPlacement::Inter_win, E_UITipsPopupType::Video},
                      Case{E_AdPlacement::ISOfferWall, E_UITipsPopupType::OfferWall},
                      Case{E_AdPlacement::FyberOfferWall, E_UITipsPopupType::OfferWall}}) {
        SCOPED_TRACE(std::string(ToString(test.placement)));
        AdsButton& button = MakeButton(test.placement);
        int notReady = 0;
        // Starts true so that the check below also fails if OnNotReady never runs. The callback
        // overwrites it with what it sees at that moment, which proves the callback comes before
        // the popup.
        bool tipsOpenAtNotReady = true;
        button.OnNotReady = [&] {
            ++notReady;
            tipsOpenAtNotReady = OpenTips() != nullptr;
        };
        game.Click(button.Owner());
        ASSERT_TRUE(game.RunUntil([&] { return OpenTips() != nullptr; }, 120));
        EXPECT_EQ(notReady, 1);
        EXPECT_FALSE(tipsOpenAtNotReady);
        EXPECT_EQ(OpenTips()->type, test.form);
        EXPECT_TRUE(CallsStartingWith("Show").empty());
        // The popup has to be gone before the next case, or OpenTips would find this one at once
        // and the wait would pass without a new form.
        OpenTips()->Close();
        game.Step(2);
    }
}

TEST_F(AdsButtonTest, AReadyRewardTapLogsTheViewToAFThenFBShowsOnceAndPaysOutOnRewarded) {
    ads->SetLoaded("Reward", true);
    AdsButton& button = MakeButton(E_AdPlacement::Reward, E_RVSource::spinWheel);
    int rewarded = 0;
    button.OnAdRewarded = [&] { ++rewarded; };

    bool allowed = false;
    // A false answer has to stop the tap before both the log and the show. It reads the flag on
    // each call, so the same callback later lets the tap through.
    button.ShouldShowAds = [&] { return allowed; };
    game.Click(button.Owner());
    EXPECT_TRUE(CallsStartingWith("Show").empty());
    EXPECT_TRUE(tracker->events.empty());
    game.Step(1, 1.1);

    allowed = true;
    game.Click(button.Owner());
    game.Step(1, 0.5);
    game.Click(button.Owner());  // inside the one-second guard
    // The logged placementname is the button's source, spinWheel, while the show below goes to the
    // placement, Reward.
    const std::string args = R"({"ad_platform":"Ironsource","placementname":"spinWheel"})";
    EXPECT_EQ(tracker->events,
              (std::vector<std::string>{"AF af_af_adview_rv " + args, "FB af_fb_adview_rv " + args}));
    EXPECT_EQ(CallsStartingWith("Show"), std::vector<std::string>{"ShowRewardedVideo:Reward"});

    // Nothing is raised by hand here, so the payout has to follow from the single show above. The
    // count is read again after the click to prove that a click does not pay a second time.
    ASSERT_TRUE(PumpUntil([&] { return rewarded == 1; }));
    ads->Raise(Callback::Clicked, "Reward");
    ASSERT_TRUE(PumpUntil([&] { return tracker->events.size() == 3; }));
    EXPECT_EQ(tracker->events[2], "AF af_af_adclick_rv " + args);
    EXPECT_EQ(rewarded, 1);
}

TEST_F(AdsButtonTest, ADisabledButtonNoLongerHearsItsPlacement) {
    AdsButton& button = MakeButton(E_AdPlacement::Reward);
    int rewarded = 0;
    button.OnAdRewarded = [&] { ++rewarded; };
    ads->Raise(Callback::Rewared, "Reward");
    ASSERT_TRUE(PumpUntil([&] { return rewarded == 1; }));

    button.SetEnabled(false);
    int delivered = 0;
    // Waiting cannot prove that a callback is absent. This second listener shows that the event
    // was really delivered, so an unchanged reward count means the disabled button did not hear
    // it.
    auto subscription = SdkBrenn::SetAdStateListener([&](E_AdState, E_AdType) { ++delivered; });
    ads->Raise(Callback::Rewared, "Reward");
    ASSERT_TRUE(PumpUntil([&] { return delivered == 1; }));
    EXPECT_EQ(rewarded, 1);
}

class GlobalAdLstenerTest : public AdFixture {
protected:
    // The base fixture has already opened the storage and built the game, which the clock
    // synchronisation needs in order to step frames.
    GlobalAdLstenerTest() {
        SyncServerClock();
        GlobalAdLstener::lastSouce = E_InterSource::Unknown;
    }
};

TEST_F(GlobalAdLstenerTest, ClosingAVideoOrInterstitialStoresTheServerTimeAndEveryCloseClearsTheSource) {
    struct Case {
        E_AdType type;
        bool stores;
    };
    for (Case test :
         {Case{E_AdType::Rewarded, true}, Case{E_AdType::Inter, true}, Case{E_AdType::OfferWall, false}}) {
        SCOPED_TRACE(std::string(ToString(test.type)));
        // Clearing the stored time first keeps the value of one case from leaking into the next;
        // the offer wall case would otherwise find the time left by the interstitial.
        LocalStorage::SetLastAdShowAd(DateTime{});
        GlobalAdLstener::OnInterPlay(E_InterSource::cardReward);
        GlobalAdLstener::OnAdStateChanged(E_AdState::Closed, test.type);
        EXPECT_EQ(GlobalAdLstener::lastSouce, E_InterSource::Unknown);
        EXPECT_EQ(LocalStorage::LastAdShowAd(), test.stores ? ServerManager::ServerTime().Now() : DateTime{});
    }
}

TEST_F(GlobalAdLstenerTest, AnInterstitialClickIsLoggedOnlyWhileItsSourceIsKnown) {
    SdkBrenn::Instance();
    GlobalAdLstener::OnAdStateChanged(E_AdState::Clicked, E_AdType::Inter);
    EXPECT_TRUE(tracker->events.empty());

    GlobalAdLstener::OnInterPlay(E_InterSource::cardReward);
    // Proves that a known source is not enough: this click is of another type, and the single
    // event expected below leaves no room for it.
    GlobalAdLstener::OnAdStateChanged(E_AdState::Clicked, E_AdType::Rewarded);
    GlobalAdLstener::OnAdStateChanged(E_AdState::Clicked, E_AdType::Inter);
    EXPECT_EQ(tracker->events,
              std::vector<std::string>{
                  R"(AF af_af_adclick_inter {"ad_platform":"Ironsource","placementname":"cardReward"})"});
}

class AdBreakerTest : public AdFixture {
protected:
    static bool BreakerOpen() { return engine::testing::TestHost::Find("Canvas_Top/UIAdBreaker") != nullptr; }
};

TEST_F(AdBreakerTest, AnInterstitialShowOpensTheCoverForOneSecondAndOtherAdsOpenNothing) {
    auto subscription = SdkBrenn::SetAdShowListenner(UIAdBreaker::OnADShow);
    ads->SetLoaded("Reward", true);
    ads->SetLoaded("ISOfferWall", true);
    SdkBrenn::ShowAd(E_AdPlacement::Reward);
    SdkBrenn::ShowAd(E_AdPlacement::ISOfferWall);
    game.Step(10);
    EXPECT_FALSE(BreakerOpen());

    ads->SetLoaded("Inter_win", true);
    SdkBrenn::ShowAd(E_AdPlacement::Inter_win);
    ASSERT_TRUE(game.RunUntil(BreakerOpen, 10));
    EXPECT_EQ(engine::testing::TestHost::ReadText("Canvas_Top/UIAdBreaker/text"), "Advertisement");
    // The two steps bracket the second: the cover still stands after 0.9 s, and it is gone after
    // 0.9 + 0.15 = 1.05 s and one further frame.
    game.Step(1, 0.9);
    EXPECT_TRUE(BreakerOpen());
    game.Step(1, 0.15);
    game.Step(1);
    EXPECT_FALSE(BreakerOpen());
}

}  // namespace
}  // namespace tindra::testing
