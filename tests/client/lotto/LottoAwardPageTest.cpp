/*
 * Opens the lotto tab with tickets already held and checks what the award page shows and offers.
 * HoldTickets writes the tickets and the draw time into the shared LottoData, so it has to run
 * before Award opens the tab. The distance to the draw on the server clock then decides between
 * the countdown, the closed-sales alert and the reveal button. The last test follows the video
 * reward callback as the tab leaves the front and returns.
 */
#include <gtest/gtest.h>

#include "client/lotto/UILottoReward.h"
#include "client/sdk/AdsButton.h"
#include "client/ui/UIToastPopup.h"
#include "engine/ui/Button.h"
#include "tests/client/lotto/LottoTabFixture.h"

namespace tindra::testing {
namespace {

class LottoAwardPageTest : public LottoTabTest {
protected:
    // Replaces the held tickets and sets the draw relative to the server clock. Ticket i starts at
    // 1 + i and ends in the lucky number 6, so ticket 1 is 2, 3, 4, 5, 6 and lucky 6. A normal and
    // a lucky number may be equal.
    void HoldTickets(int count, int64_t secondsToDraw) {
        LottoData& data = LottoData::Instance();
        data.draw_time = ServerManager::ServerTime().NowStamp() + secondsToDraw;
        data.number_list.clear();
        for (int i = 0; i < count; ++i) data.AddSelectLottoBalls({1 + i, 2 + i, 3 + i, 4 + i, 5 + i, 6});
    }
    // Throws when the page is absent, because a gtest ASSERT can only be used in a function that
    // returns void.
    UILottoReward& Award() {
        UILottoReward* page = OpenLotto().awardPage.Get();
        if (page == nullptr) throw std::runtime_error("the tab did not open on the award page");
        return *page;
    }
    static std::string TextOf(engine::Handle<engine::Text> label) { return label.Get()->GetText(); }
};

TEST_F(LottoAwardPageTest,
       TwoTicketsThreeHoursFiveMinutesNineSecondsBeforeTheDrawShowTheCountdownAndOneMoreOffer) {
    HoldTickets(2, 3 * 3600 + 5 * 60 + 9);
    UILottoReward& page = Award();
    EXPECT_EQ(page.status, UILottoReward::LottoRewardPageStatus::TimeDown);
    EXPECT_EQ(TextOf(page.DownTimeLabel),
              "<b>03</b><size=20>H</size> : <b>05</b><size=20>M</size> : <b>09</b><size=20>S</size>");
    // The first figure is the number of extra tickets still on offer: two with one ticket held,
    // one with two, and with three the button goes away.
    EXPECT_EQ(TextOf(page.LblMoreTitle), "More Numbers (1/2)");
    EXPECT_TRUE(page.MoreBtn.Get()->Owner().ActiveInHierarchy());
    // The area grows by 109 per row, less 1: 108 for one ticket, 217 for two, 326 for three.
    EXPECT_FLOAT_EQ(page.YourNumsPanel.Get()->Transform().SizeDelta().y, 217.0f);
    EXPECT_EQ(TextOf(page.SelectNumTitle), "Your Numbers x 2");
    EXPECT_FALSE(page.selectNumbers3->ActiveSelf());
    EXPECT_TRUE(page.selectNumbers2->ActiveSelf());
    // Row 1 is the second ticket, whose first number is 2.
    EXPECT_EQ(page.SelectLottoBallList[1][0]->value(), 2);
    EXPECT_FALSE(page.RevealBtn.Get()->Owner().ActiveInHierarchy());
}

TEST_F(LottoAwardPageTest, OneAndThreeTicketsSizeTheAreaAndThreeTakeTheOfferAway) {
    HoldTickets(1, 7200);
    UILottoReward& one = Award();
    EXPECT_FLOAT_EQ(one.YourNumsPanel.Get()->Transform().SizeDelta().y, 108.0f);
    EXPECT_EQ(TextOf(one.LblMoreTitle), "More Numbers (2/2)");
    EXPECT_EQ(TextOf(one.SelectNumTitle), "Your Number");

    HoldTickets(4, 7200);  // more than the rows: three are shown
    // Changing LottoData under an open page is not enough for this check; setting the status again
    // makes the page lay itself out from the new tickets.
    one.SetStatus(UILottoReward::LottoRewardPageStatus::TimeDown);
    host.Step();
    EXPECT_FLOAT_EQ(one.YourNumsPanel.Get()->Transform().SizeDelta().y, 326.0f);
    EXPECT_FALSE(one.MoreBtn.Get()->Owner().ActiveSelf());
    EXPECT_EQ(TextOf(one.SelectNumTitle), "Your Numbers x 3");
}

TEST_F(LottoAwardPageTest, TheDrawTimePassingWhileOpenShowsTheRevealButtonPulsing) {
    HoldTickets(1, 5);
    UILottoReward& page = Award();
    ASSERT_EQ(page.status, UILottoReward::LottoRewardPageStatus::TimeDown);
    // Six steps of one second carry the server clock past the draw, which was five seconds away.
    host.Step(6, 1.0);
    EXPECT_EQ(page.status, UILottoReward::LottoRewardPageStatus::WaitReveal);
    engine::GameObject& reveal = page.RevealBtn.Get()->Owner();
    EXPECT_TRUE(reveal.ActiveInHierarchy());
    EXPECT_FALSE(page.DownTimePanel.Get()->ActiveSelf());
    EXPECT_FALSE(page.MoreBtn.Get()->Owner().ActiveSelf());
    // The scale swings up and down, so the peak over 90 frames is checked instead of one frame
    // that might fall in a trough.
    float largest = 0;
    for (int frame = 0; frame < 90; ++frame) {
        host.Step();
        largest = std::max(largest, reveal.Transform().LocalScale().x);
    }
    EXPECT_GT(largest, 1.1f) << "the reveal button pulses";
}

TEST_F(LottoAwardPageTest, MoreNumbersWithinTheClosingTimeOpensTheComesInAlertInsteadOfAVideo) {
    HoldTickets(1, 300);  // sales close 600 s before the draw
    UILottoReward& page = Award();
    // Asking has a side effect: with 300 s left, inside the 600 s closing time, the answer is no
    // and the alert opens.
    EXPECT_FALSE(page.ShouldShowAds());
    host.Step(5);
    auto* alert = UIManager::FindUI<UIToastPopup>();
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->Owner().ActiveInHierarchy());

    HoldTickets(1, 3600);
    EXPECT_TRUE(page.ShouldShowAds());
}

TEST_F(LottoAwardPageTest, TheVideoRewardIsHookedOnlyWhileTheLottoTabIsInFront) {
    HoldTickets(1, 7200);
    UILottoReward& page = Award();
    AdsButton& more = *page.MoreBtn.Get();
    // Both callbacks follow the tab: set while it is in front, cleared on leaving, set again on
    // return. Left in place, a reward could reach the lotto from another tab.
    EXPECT_TRUE(more.OnAdRewarded != nullptr);
    EXPECT_TRUE(more.ShouldShowAds != nullptr);
    Page().SwitchTo(E_MainUI::UISpin);
    host.Step();
    EXPECT_TRUE(more.OnAdRewarded == nullptr);
    Page().SwitchTo(E_MainUI::UILotto);
    host.Step();
    ASSERT_TRUE(more.OnAdRewarded != nullptr);

    // The award page closes after its slide, so its handle to the tab is taken first.
    const auto lottoTab = page.lotto;
    more.OnAdRewarded();  // the video paid out: another ticket is picked on the normal page
    // Enough frames for the slide to end; after that the award page's handle gives null and the
    // normal page is there.
    host.Step(40);
    UILotto& lotto = *lottoTab.Get();
    EXPECT_NE(lotto.normalNumsPage.Get(), nullptr);
    EXPECT_EQ(lotto.awardPage.Get(), nullptr);
}

}  // namespace
}  // namespace tindra::testing
