/*
 * Plays the lottery tab as a player does, from choosing numbers to the countdown, the draw and the
 * next issue, and checks both the labels and the shared LottoData. The tab swaps between a
 * normal-number page, a lucky-number page and an award page, and the tests follow it by watching
 * which page handles are set. Helpers press the continue button, close the rules popup and buy a
 * whole ticket. The draw is reached by moving the server clock and logging in again. A second test
 * fills all three ticket rows through simulated videos.
 */
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

#include "client/lotto/LottoBallButtons.h"
#include "client/lotto/LottoData.h"
#include "client/lotto/UILotto.h"
#include "client/lotto/UILottoLuckyNumbers.h"
#include "client/lotto/UILottoNormalNumbers.h"
#include "client/lotto/UILottoReward.h"
#include "client/lotto/UILottoRulePopup.h"
#include "client/net/ServerManager.h"
#include "client/sdk/AdsButton.h"
#include "client/state/LocalStorage.h"
#include "client/ui/UIManager.h"
#include "client/ui/main/UIMainPage.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/e2e/support/GameClient.h"
#include "tests/e2e/support/TestClock.h"

namespace tindra::e2e {
namespace {

constexpr const char* kLottoToggle = "Canvas_Default/UIMainPage/bottomBar/toggles/toggleLotto";

// Gives null when there is no main page or the page is of another type. The tab is looked up again
// after a new login, because the main page is left for the Splash scene and an older pointer can't
// be relied on.
UILotto* LottoTab() {
    UIMainPage* page = GameClient::MainPage();
    return page ? dynamic_cast<UILotto*>(page->Page(E_MainUI::UILotto)) : nullptr;
}

// An empty string means the page has no such label. An object found at that path must carry a Text
// component.
std::string ButtonLabel(engine::Component& page) {
    engine::GameObject* label = page.Owner().FindChild("LottoCard/ContinueBtn/Text");
    return label ? label->GetComponent<engine::Text>()->GetText() : "";
}

// Presses a page's continue button as a player would, then waits out the button's click guard.
void PressContinue(GameClient& client, engine::Component& page) {
    // The button is searched for below the given page, since the normal and the lucky page use the
    // same child path. The page must contain it, as the result is dereferenced.
    client.Host().Click(*page.Owner().FindChild("LottoCard/ContinueBtn"));
    client.Pump(40);
}

TEST(LottoTicket, ANewPlayerPicksByQuickPickSubmitsAndSeesTheTicketCountingDownWhichTheServerKeeps) {
    ServerProcess server;
    const std::int64_t now = MoveServerClockToSafeHour(server);  // 10:00 UTC, 14 hours before the draw
    GameClient client(OptionsFor(server));
    client.Start();
    ASSERT_TRUE(client.PumpUntil(InGame));
    client.Pump(30);

    client.Click(kLottoToggle);
    client.Pump(kPopupOpeningFrames);
    UILotto* lotto = LottoTab();
    ASSERT_NE(lotto, nullptr);
    ASSERT_NE(lotto->normalNumsPage.Get(), nullptr) << "no tickets yet: the normal-number page";
    UILottoRulePopup* rules = UIManager::FindUI<UILottoRulePopup>();
    ASSERT_NE(rules, nullptr) << "the rules popup opens on the first visit";
    client.Host().Click(*rules->Owner().FindChild("Panel/ContinueBtn"));
    client.Pump(20);
    EXPECT_EQ(UIManager::FindUI<UILottoRulePopup>(), nullptr);

    UILottoNormalNumbers& normal = *lotto->normalNumsPage.Get();
    EXPECT_EQ(ButtonLabel(normal), "Quick Pick");
    PressContinue(client, normal);
    // The selection holds the normal numbers first and the lucky number last. Cutting it to
    // kNormalCount turns, say, {3, 9, 14, 20, 31, 7} into its first five. A set of size 5 then
    // proves that no number repeats.
    const std::vector<int> normals = [] {
        auto picked = LottoData::Instance().CurrentSelectLottoNums();
        picked.resize(LottoData::kNormalCount);
        return picked;
    }();
    EXPECT_EQ(std::set<int>(normals.begin(), normals.end()).size(), 5u);
    EXPECT_EQ(ButtonLabel(normal), "Continue");
    // The same button has two roles: the first press picked the numbers and changed the label, and
    // this one moves on to the lucky page.
    PressContinue(client, normal);

    ASSERT_NE(lotto->luckyNumsPage.Get(), nullptr);
    UILottoLuckyNumbers& lucky = *lotto->luckyNumsPage.Get();
    EXPECT_EQ(ButtonLabel(lucky), "Quick Pick");
    PressContinue(client, lucky);
    EXPECT_EQ(ButtonLabel(lucky), "Looks Fine");
    // Copied before the last click submits it, so it can be compared with what the award page and
    // the server hold later.
    const std::vector<int> ticket = LottoData::Instance().CurrentSelectLottoNums();
    client.Host().Click(*lucky.Owner().FindChild("LottoCard/ContinueBtn"));

    ASSERT_TRUE(client.PumpUntil(
        [&] { return lotto->awardPage.Get() != nullptr && lotto->normalNumsPage.Get() == nullptr; }));
    client.Pump(30);
    UILottoReward& award = *lotto->awardPage.Get();
    EXPECT_EQ(award.status, UILottoReward::LottoRewardPageStatus::TimeDown);
    // number_list is a list of tickets, so a single purchase equals a list with this one ticket
    // inside.
    EXPECT_EQ(LottoData::Instance().number_list, std::vector<std::vector<int>>{ticket});
    // Row 0 is the first ticket; ball 0 is its first normal number and ball 5 its lucky number.
    EXPECT_EQ(award.SelectLottoBallList[0][0]->value(), ticket[0]);
    EXPECT_EQ(award.SelectLottoBallList[0][5]->value(), ticket[5]);
    EXPECT_EQ(award.SelectNumTitle.Get()->GetText(), "Your Number");
    EXPECT_EQ(award.LblMoreTitle.Get()->GetText(), "More Numbers (2/2)");
    const std::int64_t left = LottoData::Instance().draw_time - ServerManager::ServerTime().NowStamp();
    // From 10:00 to midnight is 14 hours, or 50400 seconds, and the steps above have used up some
    // of it. With 50370 left, the whole hours are 13, since 13 * 3600 = 46800, and the label
    // starts with 13.
    EXPECT_GT(left, 13 * 3600);
    EXPECT_LE(left, 14 * 3600);
    EXPECT_EQ(award.DownTimeLabel.Get()->GetText(), UILottoReward::CountdownText(left));
    // rfind with position 0 can match at the very start alone, so this tests a prefix and leaves
    // the minutes and seconds open.
    EXPECT_EQ(award.DownTimeLabel.Get()->GetText().rfind("<b>13</b><size=20>H</size> : <b>", 0), 0u)
        << award.DownTimeLabel.Get()->GetText() << " at server time " << now;
    EXPECT_TRUE(client.Screenshot("lotto-e2e-award.png"));

    // The server holds it: a fresh login brings the ticket back and the tab opens on the award page.
    ServerManager::ReLogin();
    // The Splash scene is awaited first. Otherwise InGame could still hold for the old session and
    // the next wait would end at once.
    ASSERT_TRUE(client.PumpUntil([] { return GameClient::SceneName() == "Splash"; }));
    ASSERT_TRUE(client.PumpUntil(InGame));
    client.Pump(10);
    EXPECT_EQ(LottoData::Instance().number_list, std::vector<std::vector<int>>{ticket});
    ASSERT_NE(LottoTab(), nullptr);
    EXPECT_NE(LottoTab()->awardPage.Get(), nullptr);
    EXPECT_EQ(LottoTab()->normalNumsPage.Get(), nullptr);

    // The draw passes; after a fresh login the page offers the reveal, and the machine draws six balls.
    const std::string issue = LottoData::Instance().issue;
    // left was measured a while ago, so moving on by that amount plus 5 seconds puts the server
    // past the draw: 50370 left gives a step of 50375.
    AdvanceServerClock(server, left + 5);
    ServerManager::ReLogin();
    ASSERT_TRUE(client.PumpUntil([] { return GameClient::SceneName() == "Splash"; }));
    ASSERT_TRUE(client.PumpUntil(InGame));
    client.Pump(30);
    client.Click(kLottoToggle);
    client.Pump(60);
    UILottoReward* reveal = LottoTab()->awardPage.Get();
    ASSERT_NE(reveal, nullptr);
    EXPECT_EQ(reveal->status, UILottoReward::LottoRewardPageStatus::WaitReveal);
    EXPECT_TRUE(reveal->RevealBtn.Get()->Owner().ActiveInHierarchy());
    EXPECT_TRUE(client.Screenshot("lotto-wait-reveal.png"));
    client.Host().Click(reveal->RevealBtn.Get()->Owner());
    // Counts the balls selected so far. It reads the list anew at every call, so it can serve as a
    // wait condition while the draw runs.
    auto drawn = [&] {
        int count = 0;
        for (auto* ball : reveal->AwardBallList) count += ball->Selected() ? 1 : 0;
        return count;
    };
    // At least 3 is asked for, not exactly 3, because several balls may change between two polls.
    ASSERT_TRUE(client.PumpUntil([&] { return drawn() >= 3; }));
    EXPECT_TRUE(client.Screenshot("lotto-reveal.png"));
    ASSERT_TRUE(client.PumpUntil([&] { return drawn() == 6; }, 60.0));
    EXPECT_EQ(reveal->awardNumsList.size(), 6u);

    // Winnings open one popup; no match shows its panel. Either way the result and Play Again follow.
    ASSERT_TRUE(client.PumpUntil(
        [&] {
            return GameClient::FindActive("Canvas_Popup/UIRewardPopup/main/buttonRecive") != nullptr ||
                   reveal->UnawardRemindPanel.Get()->ActiveInHierarchy();
        },
        60.0));
    // The drawn numbers decide which branch applies, so the test accepts both. A reward popup has
    // to be closed before the page goes on.
    if (GameClient::FindActive("Canvas_Popup/UIRewardPopup/main/buttonRecive") != nullptr) {
        client.Pump(kPopupOpeningFrames);
        client.Click("Canvas_Popup/UIRewardPopup/main/buttonRecive");
    }
    ASSERT_TRUE(
        client.PumpUntil([&] { return reveal->PlayAgainBtn.Get()->Owner().ActiveInHierarchy(); }, 60.0));
    EXPECT_TRUE(client.Screenshot("lotto-result.png"));
    EXPECT_TRUE(reveal->AwardRemindPanel2.Get()->ActiveSelf());
    EXPECT_NE(LottoData::Instance().issue, issue) << "the next issue is shown";
    EXPECT_EQ(reveal->NextLottoLabel.Get()->GetText(), "Enter " + LottoData::Instance().issue);
    // The drawn ticket is gone from the list, so the new issue starts without tickets and Play
    // Again leads to the normal-number page.
    EXPECT_TRUE(LottoData::Instance().number_list.empty());

    client.Host().Click(reveal->PlayAgainBtn.Get()->Owner());
    ASSERT_TRUE(client.PumpUntil([&] { return LottoTab()->awardPage.Get() == nullptr; }));
    ASSERT_NE(LottoTab()->normalNumsPage.Get(), nullptr);
    EXPECT_NE(ButtonLabel(*LottoTab()->normalNumsPage.Get()).find("Quick Pick"), std::string::npos);
    const std::string title = LottoTab()->normalNumsPage.Get()->LottoIssueLabel.Get()->GetText();
    EXPECT_NE(title.find(LottoData::Instance().issue), std::string::npos) << title;
}

// Closes the rules popup when it is up, as a player would.
void DismissRules(GameClient& client) {
    // The frames come first, so that a popup still opening is found by the lookup. With no popup
    // up, this amounts to a wait.
    client.Pump(kPopupOpeningFrames);
    if (UILottoRulePopup* rules = UIManager::FindUI<UILottoRulePopup>()) {
        client.Host().Click(*rules->Owner().FindChild("Panel/ContinueBtn"));
        client.Pump(20);
    }
}

// From the normal page: quick picks on both pages, then "Looks Fine"; returns once the award page is in.
void BuyQuickPickedTicket(GameClient& client) {
    // The tab reference is kept through the whole purchase, as the tab stays while its pages
    // change. The function returns void because the ASSERT macros require it.
    UILotto& lotto = *LottoTab();
    ASSERT_NE(lotto.normalNumsPage.Get(), nullptr);
    // Two presses on the same page: the first picks the numbers, the second continues to the lucky
    // page.
    PressContinue(client, *lotto.normalNumsPage.Get());
    PressContinue(client, *lotto.normalNumsPage.Get());
    ASSERT_NE(lotto.luckyNumsPage.Get(), nullptr);
    PressContinue(client, *lotto.luckyNumsPage.Get());
    client.Host().Click(*lotto.luckyNumsPage.Get()->Owner().FindChild("LottoCard/ContinueBtn"));
    // Both conditions are needed, since the award page could appear while the normal page is still
    // there.
    ASSERT_TRUE(client.PumpUntil(
        [&] { return lotto.awardPage.Get() != nullptr && lotto.normalNumsPage.Get() == nullptr; }));
    client.Pump(20);
}

TEST(LottoTicket, TwoMoreTicketsForVideosFillTheThreeRowsAndTheOfferGoes) {
    ServerProcess server;
    MoveServerClockToSafeHour(server);
    GameClient client(OptionsFor(server));
    // Otherwise the day's check-in would open after the first video; here it opens at once and is put
    // aside.
    LocalStorage::SetGoldTutorialShowed(true);
    client.Start();
    ASSERT_TRUE(client.PumpUntil(InGame));
    ASSERT_TRUE(client.PutAsideDailyCheckIn());
    client.Pump(30);
    client.Click(kLottoToggle);
    DismissRules(client);
    BuyQuickPickedTicket(client);

    // The first ticket is already bought, so the two passes bring the count to 2 and 3.
    for (int more = 1; more <= 2; ++more) {
        // Adds the pass number to any failure message raised inside this pass, including those
        // from the helpers.
        SCOPED_TRACE(more);
        // Fetched again in each pass, because the award page goes away after the video and comes
        // back with the next ticket.
        UILottoReward& award = *LottoTab()->awardPage.Get();
        ASSERT_TRUE(award.MoreBtn.Get()->Owner().ActiveInHierarchy());
        client.Host().Click(award.MoreBtn.Get()->Owner());
        ASSERT_TRUE(client.PumpUntil(
            [] { return GameClient::FindActive("Canvas_Top/UISimulatedAd/closeButton") != nullptr; }));
        client.Click("Canvas_Top/UISimulatedAd/closeButton");
        ASSERT_TRUE(client.PumpUntil([] { return LottoTab()->awardPage.Get() == nullptr; }));
        DismissRules(client);
        BuyQuickPickedTicket(client);
    }
    EXPECT_EQ(LottoData::Instance().number_list.size(), 3u);
    UILottoReward& award = *LottoTab()->awardPage.Get();
    // Three tickets are the limit: one bought freely and two for videos, in line with the "(2/2)"
    // that the first test reads.
    EXPECT_FALSE(award.MoreBtn.Get()->Owner().ActiveInHierarchy());
    EXPECT_EQ(award.SelectNumTitle.Get()->GetText(), "Your Numbers x 3");
    EXPECT_FLOAT_EQ(award.YourNumsPanel.Get()->Transform().SizeDelta().y, 326.0f);
}

}  // namespace
}  // namespace tindra::e2e
