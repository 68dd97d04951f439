/*
 * Checks how the scratch tab reacts to the controller's events: its count, countdowns, video
 * buttons, discard question and the layout of a card. Most tests raise an event by hand, let
 * simulated frames pass and then read the widgets or the fixture's event counts; the layout test
 * instead plays a card dealt by the scripted server. The game data and the events are shared
 * singletons, so a test sets the values it relies on before it raises anything.
 */
#include <gtest/gtest.h>

#include "client/rewards/EffectEvents.h"
#include "client/scratch/ScratcherController.h"
#include "client/scratch/ScratcherCountdown.h"
#include "client/scratch/ScratcherData.h"
#include "client/scratch/ScratcherEventSystems.h"
#include "client/scratch/ScratcherItem.h"
#include "client/scratch/ScratcherMask.h"
#include "client/scratch/ScratcherMaskController.h"
#include "client/scratch/ScratcherRV.h"
#include "client/scratch/ScratcherResult.h"
#include "client/scratch/ScratcherResultController.h"
#include "client/scratch/UIScratcher.h"
#include "client/sdk/AdsButton.h"
#include "client/state/LocalStorage.h"
#include "client/ui/UIBase.h"
#include "client/ui/UIEnsurePopup.h"
#include "client/ui/main/UIMainPage.h"
#include "engine/core/Subscription.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/client/scratch/ScratchServerFixture.h"

namespace tindra {
namespace {

TEST(ScratchCountdownTest, CountdownsReadHoursMinutesAndSecondsAndZeroOncePassed) {
    struct Case {
        std::int64_t seconds;
        bool spaced;
        const char* text;
    };
    // 3661 seconds are one hour, one minute and one second. `spaced` puts a blank after each
    // colon, and a negative rest reads as zero instead of showing a minus sign.
    for (Case c :
         {Case{7200, true, "02: 00: 00"}, Case{3661, false, "01:01:01"}, Case{59, true, "00: 00: 59"},
          Case{0, false, "00:00:00"}, Case{-5, true, "00: 00: 00"}, Case{-3600, false, "00:00:00"}})
        EXPECT_EQ(FormatScratchCountdown(c.seconds, c.spaced), c.text) << c.seconds;
}

class ScratchTabTest : public testing::ScratchServerFixture {
protected:
    ScratchTabTest() {
        ScratcherController::Instance();  // listens for the panel's events as in the game
        game.Step(2);
        // Going through the spin page first makes the second call a real change of tab, even if
        // the scratcher was already in front.
        MainPage().SwitchTo(E_MainUI::UISpin);
        MainPage().SwitchTo(E_MainUI::UIScratcher);
    }
    static UIMainPage& MainPage() { return *UIBase::FindUI<UIMainPage>(); }
    // The cast is dereferenced unchecked, so the page has to exist and be a UIScratcher.
    static UIScratcher& Tab() { return *dynamic_cast<UIScratcher*>(MainPage().Page(E_MainUI::UIScratcher)); }
    static ScratcherRV& Rv() { return *Tab().rvComponent.Get(); }
    // Runs frames of 0.05 s. Adding 0.5 rounds to the nearest frame, so that 0.35 s gives 7 frames
    // even if the division falls just below 7.
    void Seconds(double seconds) { game.Step(static_cast<int>(seconds / 0.05 + 0.5), 0.05); }

    // The flow as the tab starts it, with a card of two token prizes and three lucky symbols.
    void PlayOneCard() {
        ScratchProtocol::ScratchResponse answer = Answer(10, 3, 0, 20);
        // Answer deals cards with one matching symbol; three are needed here for the lucky cells
        // the layout test counts.
        for (auto& card : answer.card_list) card.result.cover_match_count = 3;
        Script([reply = Ok(answer)](const testing::ScratchPost&, int) { return reply; });
        Data().SetFreshTime(FromUnixSeconds(kMidnight));
        LoginProtocol::ScratchInfo info;
        info.free_count = 10;
        info.card_expired_time = kMidnight;
        Data().InitServerData(info);
        // Set after InitServerData, which writes the free count itself. Free cards in hand keep
        // the dealt card from needing a video.
        Data().FreeCount() = 5;
        MainPage().SwitchTo(E_MainUI::UISpin);
        MainPage().SwitchTo(E_MainUI::UIScratcher);
        ASSERT_TRUE(PumpUntil([&] { return Raised("OnScratchPrepare") > 0; }));
    }
    static ScratcherData& Data() { return ScratcherData::Instance(); }
};

TEST_F(ScratchTabTest, WonCardsAreCountedInOnePerStepWithTheEnlargedFont) {
    engine::Text& count = *Tab().textCount.Get();
    const int font = count.FontSize();
    Data().ViewCount() = 0;
    EffectEvents::OnScratchCountAniFinish.Raise(10);
    // Four frames in, the count is still running, so it lies strictly between 1 and 10 and the
    // font is enlarged. By 0.55 s in all, the text shows the final 10 and the font has its old
    // size again.
    Seconds(0.2);
    EXPECT_EQ(count.FontSize(), font + UIScratcher::kCountUpFontGrowth);
    const int midway = Data().ViewCount().Value();
    EXPECT_GT(midway, 1);
    EXPECT_LT(midway, 10);
    Seconds(0.35);
    EXPECT_EQ(count.GetText(), "10");
    EXPECT_EQ(count.FontSize(), font);
}

TEST_F(ScratchTabTest, ALuckyBonusDueOnAnotherTabPlaysOnlyAfterTheReturn) {
    MainPage().SwitchTo(E_MainUI::UISpin);
    ScratcherData::SetIsRvCard(true);
    ScratcherEventSystems::OnLuckyBounus.Raise();
    // Twice the time that is enough for the bonus below once the tab is in front, so a missing
    // finish means that it waits and not that it is slow.
    Seconds(4);
    EXPECT_EQ(Raised("OnLuckyBounusFinish"), 0);
    EXPECT_TRUE(ScratcherData::IsRvCard());
    MainPage().SwitchTo(E_MainUI::UIScratcher);
    Seconds(2);
    EXPECT_EQ(Raised("OnLuckyBounusFinish"), 1);
    EXPECT_EQ(Raised("OnScratchReady"), 1);
    EXPECT_FALSE(ScratcherData::IsRvCard());
}

TEST_F(ScratchTabTest, TheVideoWatchedDuringTheLuckyBonusFreesTheCardOnce) {
    ScratcherData::SetIsRvCard(true);
    ScratcherEventSystems::OnRvPrepare.Raise();
    ScratcherEventSystems::OnLuckyBounus.Raise();
    Seconds(1);
    // One second in, the bonus is still playing. The video's end is reported by a direct call, and
    // the 5 s that follow would show a second finish from the bonus if it were not cancelled.
    Rv().OnCardRVFinish();
    Seconds(5);
    EXPECT_EQ(Raised("OnRVFinish"), 1);
    EXPECT_EQ(Raised("OnScratchReady"), 1) << "only the video's";
    EXPECT_EQ(Raised("OnLuckyBounusFinish"), 0);
}

TEST_F(ScratchTabTest, VideoButtonsPayOnlyWhileTheTabIsInFrontAndTheirPanelShown) {
    AdsButton* card = Rv().rvCardButton.Get();
    ASSERT_NE(card, nullptr);

    // A button pays through its OnAdRewarded handler, so an empty handler is the sign that it is
    // out of service. The handler is there only while both the tab and the button's panel are
    // showing.
    EXPECT_FALSE(card->OnAdRewarded) << "panel hidden";
    ScratcherEventSystems::OnRvPrepare.Raise();
    EXPECT_TRUE(card->OnAdRewarded);
    MainPage().SwitchTo(E_MainUI::UISpin);
    EXPECT_FALSE(card->OnAdRewarded);
    ScratcherEventSystems::OnEasterEgg.Raise();
    EXPECT_FALSE(Rv().buttonEasterEgg.Get()->OnAdRewarded) << "offered on another tab";
    MainPage().SwitchTo(E_MainUI::UIScratcher);
    EXPECT_TRUE(Rv().buttonEasterEgg.Get()->OnAdRewarded) << "pays after switching back";
}

TEST_F(ScratchTabTest, OutOfCardsCoversTheCardAndCountsDownToTheEarlierOfCoolDownAndRefresh) {
    LoginProtocol::ScratchInfo info;
    // The refresh is 5 hours away and the cool-down 2, so the restore text takes the smaller and
    // starts at "02: 00: 00", while the other text keeps counting to the refresh. Two seconds
    // later 7198 seconds are left, which reads "01: 59: 58".
    info.card_expired_time = kServerTime + 5 * 3600;
    info.cd_end_time = kServerTime + 2 * 3600;
    Data().InitServerData(info);
    ScratcherEventSystems::OnScratchOut.Raise();
    game.Step(1);
    EXPECT_TRUE(Tab().mask.Get()->ActiveSelf());
    EXPECT_FALSE(Tab().prepareObject.Get()->ActiveSelf());
    engine::Text& countdown = *Tab().textRestoreCountdown.Get();
    ASSERT_TRUE(countdown.Owner().ActiveInHierarchy());
    EXPECT_EQ(countdown.GetText(), "02: 00: 00");
    EXPECT_EQ(Tab().textTomorrowCountdown.Get()->GetText(), "05:00:00");
    Seconds(2);
    EXPECT_EQ(countdown.GetText(), "01: 59: 58");

    // New card data alone has to lift the cover and hide the countdown, so an empty result is
    // enough.
    ScratcherResult next;
    ScratcherEventSystems::OnScratcherDataUpdateFinish.Raise(next);
    EXPECT_FALSE(Tab().mask.Get()->ActiveSelf());
    EXPECT_FALSE(countdown.Owner().ActiveSelf());
}

TEST_F(ScratchTabTest, DiscardingAVideoCardAsksFirstAndGivingUpReportsTheDiscardOnce) {
    int discards = 0;
    // Counted here because the fixture records OnDiscarded, which is a different event from
    // OnDiscard.
    engine::Subscription counted = ScratcherEventSystems::OnDiscard.Subscribe([&] { ++discards; });
    ScratcherEventSystems::OnRvPrepare.Raise();
    game.Click(Rv().buttonDiscard.Get()->Owner());
    ASSERT_TRUE(PumpUntil([] { return UIBase::FindUI<UIEnsurePopup>() != nullptr; }));
    EXPECT_FALSE(Rv().rvCardButton.Get()->OnAdRewarded) << "the card's own video button lets go while asked";
    UIBase::FindUI<UIEnsurePopup>()->OnGiveup();
    // A few more frames give a repeated report the chance to show up in the count.
    game.Step(5);
    EXPECT_EQ(discards, 1);
    EXPECT_FALSE(Rv().main.Get()->ActiveSelf());
}

TEST_F(ScratchTabTest, ACardIsLaidOutWithItsPicturesUnderAnOpaqueComposedCover) {
    PlayOneCard();
    const auto& items = Tab().resultController.Get()->Items();
    ASSERT_EQ(items.size(), 9u);
    // The nine cells split into three lucky ones from the match count of 3, one for the 20 tokens,
    // and five decoys that fill the rest.
    int lucky = 0, coins = 0, decoys = 0;
    for (const auto& handle : items) {
        ScratcherItem& item = *handle.Get();
        switch (item.Data().awardType) {
            case E_ScratcherAwardType::Lucky:
                ++lucky;
                EXPECT_TRUE(item.IsPulsing());
                break;
            case E_ScratcherAwardType::Coin:
                ++coins;
                EXPECT_EQ(item.textCount.Get()->GetText(), "Tokens\n+20");
                EXPECT_FALSE(item.icon.Get()->Owner().ActiveSelf());
                EXPECT_FALSE(item.dollarIcon.Get()->ActiveSelf());
                break;
            default:
                ++decoys;
                EXPECT_FALSE(item.IsPulsing());
                EXPECT_NE(item.icon.Get()->GetSprite(), nullptr)
                    << "its grey picture came from the catalogue";
        }
    }
    EXPECT_EQ(lucky, 3);
    EXPECT_EQ(coins, 1);
    EXPECT_EQ(decoys, 5);

    ScratcherMask& cover = *Tab().maskController.Get()->CurrentMask().Get();
    const engine::Texture& picture = *cover.MainTexture();
    EXPECT_EQ(cover.component.texWidth, 600);
    EXPECT_EQ(cover.component.textHeight, 800);
    // Collected into one flag so that a bad cover gives a single failure and not one for each
    // pixel.
    bool opaque = true;
    for (const engine::Rgba8& pixel : picture.Pixels()) opaque = opaque && pixel.a == 255;
    EXPECT_TRUE(opaque) << "only scratched pixels may count as cleared";
    EXPECT_TRUE(Tab().card.Get()->ActiveSelf());
}

}  // namespace
}  // namespace tindra
