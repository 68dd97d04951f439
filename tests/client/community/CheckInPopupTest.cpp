/*
 * Drives the check-in popup against a server whose claim route is scripted, then reads the outcome
 * from the live UI components and the player data. Each test first feeds a reward ladder to
 * CheckInData and opens the popup for a given day. The claim tests also set the server's answer
 * before pressing the button, then pump frames until the request or its effect is seen.
 * CheckInData and PlayerData are reached through shared instances, so the order of loading the
 * ladder, opening the popup and claiming matters.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "client/community/CheckInData.h"
#include "client/community/UICheckInItem.h"
#include "client/community/UICheckInItemDay7.h"
#include "client/community/UICheckInPopup.h"
#include "client/net/ServerManager.h"
#include "client/ui/UITipsPopup.h"
#include "engine/ui/Text.h"
#include "protocol/JsonRecord.h"
#include "tests/client/tasks/RouteServerFixture.h"

namespace tindra::testing {
namespace {

constexpr const char* kClaim = "/v1/sign/reward";
constexpr const char* kPopup = "Canvas_Popup/UICheckInPopup";

// The server's ladder: 100, 200, 300, 500, 800, 1200 tokens, then $1 and 2000 tokens.
CheckInInfo Ladder(int claimedDays, int canSign = 1) {
    // The claimed count is stored as given, without a clamp, so a caller can pass 9 for a
    // seven-day ladder.
    CheckInInfo info;
    info.can_sign = canSign;
    info.already_sign_day = claimedDays;
    const float tokens[] = {100, 200, 300, 500, 800, 1200};
    // Each rule pairs a day with a list of {type, amount}; type 0 is paid as coins. Day 3, for
    // example, becomes {3, {{0, 300}}}.
    for (int day = 1; day <= 6; ++day) info.reward_rules.push_back({day, {{0, tokens[day - 1]}}});
    info.reward_rules.push_back({7, {{1, 1.0f}, {0, 2000}}});
    return info;
}

class CheckInPopupTest : public RouteServerFixture {
protected:
    CheckInPopupTest() : RouteServerFixture({kClaim}) {}

    // Opens the popup and runs 60 frames before handing it out. The day given here decides the
    // tile states, whatever claimed count CheckInData holds.
    UICheckInPopup& Show(int day) {
        m_Popup = engine::testing::RunToCompletion(game.host, UICheckInPopup::Show(day));
        game.Step(60);
        return m_Popup.Require();
    }
    // Coins and cash are the player's balances after the claim, not the amounts won; the amounts
    // won travel in the rewards list.
    static ServerReply Paid(int coins, float cash, std::vector<CheckInResponseRewardData> rewards) {
        CheckInResponseData data{coins, cash, 1, std::move(rewards)};
        return Envelope(0, protocol::ToJson(data));
    }
    void Claim() { game.Click(std::string(kPopup) + "/main/claimButton"); }
    // A closed popup may still be found while it waits for destruction, so being present in the
    // scene is not enough to count as open.
    static bool CheckInOpen() {
        engine::GameObject* popup = engine::testing::TestHost::Find(kPopup);
        return popup != nullptr && popup->ActiveInHierarchy() && !popup->IsMarkedForDestroy();
    }

    engine::Handle<UICheckInPopup> m_Popup;
};

TEST_F(CheckInPopupTest, TheTilesAndTheButtonFollowTheDaysClaimed) {
    using S = E_CheckInStatus;
    struct Case {
        int claimed;
        std::vector<S> small;
        S big;
        std::string button;
    };
    const S U = S::UnCheck, C = S::Checking, D = S::Checked;
    // The day shown is the claimed count plus one. With 3 claimed, day 4 is open: tiles 1 to 3 are
    // checked, tile 4 is claimable and the rest wait. With 7 or 9 claimed the day lies past the
    // ladder, so all tiles read as checked.
    const Case cases[] = {
        {0, {C, U, U, U, U, U}, U, "Claim"},
        {3, {D, D, D, C, U, U}, U, "Claim"},
        {6, {D, D, D, D, D, D}, C, "Reveal Big Bouns"},
        {7, {D, D, D, D, D, D}, D, "Come Back Tomorrow"},  // the template's own label
        {9, {D, D, D, D, D, D}, D, "Come Back Tomorrow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.claimed);
        CheckInData::Instance().InitServerData(Ladder(c.claimed));
        UICheckInPopup& popup = Show(CheckInData::Instance().CheckInDay().Value() + 1);
        ASSERT_EQ(popup.checkInItems.size(), 6u);
        for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(popup.checkInItems[i].Get()->Status(), c.small[i]) << i;
        EXPECT_EQ(popup.checkInItemDay7.Get()->Status(), c.big);
        EXPECT_EQ(popup.buttonText.Get()->GetText(), c.button);
        // The popup is closed and given a few frames so that the next case opens on its own
        // ladder.
        popup.Close();
        game.Step(5);
    }
}

TEST_F(CheckInPopupTest, ATileReadsItsDayAndFirstRewardInTheBrownOfItsStatus) {
    CheckInData::Instance().InitServerData(Ladder(1));
    // The ladder says one day is claimed, yet tile 1 must look claimable here, because the tiles
    // follow the requested day.
    UICheckInPopup& popup = Show(0);  // a day below 1 counts as day 1
    EXPECT_EQ(popup.CurrentDay(), 1);
    UICheckInItem& first = *popup.checkInItems[0].Get();
    UICheckInItem& second = *popup.checkInItems[1].Get();
    EXPECT_EQ(first.dayText.Get()->GetText(), "Day1");
    EXPECT_EQ(first.coinValueText.Get()->GetText(), "+100");
    EXPECT_EQ(second.coinValueText.Get()->GetText(), "+200");
    const engine::Color brown{139 / 255.0f, 87 / 255.0f, 42 / 255.0f, 1};
    EXPECT_EQ(first.dayText.Get()->Color(), brown);
    EXPECT_EQ(first.dayText.Get()->GetFontStyle(), engine::Text::FontStyle::Bold);
    EXPECT_EQ(second.dayText.Get()->GetFontStyle(), engine::Text::FontStyle::Normal);
    EXPECT_EQ(first.coinIconImage.Get()->GetSprite(), first.coinCheckSprite);
    EXPECT_FALSE(first.markIcon.Get()->ActiveSelf());
    popup.Close();
    game.Step(5);

    // Day 3 makes tile 1 a claimed one: the same brown at half alpha, the mark shown and the
    // checked background.
    UICheckInPopup& later = Show(3);
    UICheckInItem& claimed = *later.checkInItems[0].Get();
    EXPECT_EQ(claimed.dayText.Get()->Color(), brown.WithAlpha(0.5f));
    EXPECT_EQ(claimed.coinValueText.Get()->Color(), brown.WithAlpha(0.5f));
    EXPECT_TRUE(claimed.markIcon.Get()->ActiveSelf());
    EXPECT_EQ(claimed.bgImage.Get()->GetSprite(), claimed.bgCheckedSprite);
}

TEST_F(CheckInPopupTest, TilesBeyondAShortLadderOrADayWithoutRewardsShowNoValue) {
    CheckInInfo info = Ladder(0);
    // Two rules remain and the second has no rewards. Tile 2 therefore keeps its day label with an
    // empty value, while tile 5, which has no rule, shows neither.
    info.reward_rules.resize(2);
    info.reward_rules[1].reward_list.clear();
    CheckInData::Instance().InitServerData(info);
    UICheckInPopup& popup = Show(1);
    EXPECT_EQ(popup.checkInItems[1].Get()->dayText.Get()->GetText(), "Day2");
    EXPECT_EQ(popup.checkInItems[1].Get()->coinValueText.Get()->GetText(), "");
    EXPECT_EQ(popup.checkInItems[4].Get()->dayText.Get()->GetText(), "");
    EXPECT_EQ(popup.checkInItems[4].Get()->coinValueText.Get()->GetText(), "");
}

TEST_F(CheckInPopupTest, AClaimBehindTheOverlayClosesThePopupSetsTheBalancesAndShowsTheSingleReward) {
    CheckInData::Instance().InitServerData(Ladder(0));
    std::vector<bool> blocking;
    // Subscribed before the popup opens, so the single true expected below also proves that
    // opening it sends no request.
    auto watch = ServerManager::onRequest.Subscribe([&](bool block) { blocking.push_back(block); });
    Show(1);
    Reply(kClaim, Paid(200, 1.25f, {{0, 100}}));
    Claim();
    ASSERT_TRUE(PumpUntil([] { return !PopupGone(); }));
    EXPECT_EQ(Posts(kClaim), 1);
    EXPECT_EQ(blocking, std::vector<bool>{true});
    EXPECT_FALSE(CheckInOpen());
    // The balance is the 200 from the reply, not the earlier balance plus the 100 won.
    EXPECT_EQ(PlayerData::Instance().Coin().Value(), 200);
    UIRewardPopup& reward = *UIManager::FindUI<UIRewardPopup>();
    ASSERT_EQ(reward.m_rewardList.size(), 1u);
    EXPECT_EQ(reward.m_rewardList[0].Type(), E_RewardType::Coin);
    EXPECT_EQ(reward.m_Source, E_InterSource::signReward);
    // The claim does not touch the ladder; the next login brings it.
    EXPECT_EQ(CheckInData::Instance().CheckInDay().Value(), 0);
}

TEST_F(CheckInPopupTest, TheBigDayPaysAListWithCashForAnyTypeButZero) {
    CheckInData::Instance().InitServerData(Ladder(6));
    Show(7);
    // The ladder lists the cash of day 7 as type 1 while the reply says type 2. Both the order and
    // the kinds in the reward popup come from the reply, and the non-zero type still reads as
    // cash.
    Reply(kClaim, Paid(2100, 2.25f, {{2, 1.0f}, {0, 2000}}));
    Claim();
    ASSERT_TRUE(PumpUntil([] { return !PopupGone(); }));
    UIRewardPopup& reward = *UIManager::FindUI<UIRewardPopup>();
    ASSERT_EQ(reward.m_rewardList.size(), 2u);
    EXPECT_EQ(reward.m_rewardList[0].Type(), E_RewardType::Cash);
    EXPECT_FLOAT_EQ(reward.m_rewardList[0].count, 1.0f);
    EXPECT_EQ(reward.m_rewardList[1].Type(), E_RewardType::Coin);
    EXPECT_FLOAT_EQ(PlayerData::Instance().Cash().Value(), 2.25f);
}

TEST_F(CheckInPopupTest, AClaimPayingThreeRewardsOpensNoPopupAndSetsTheShownBalancesToo) {
    CheckInData::Instance().InitServerData(Ladder(0));
    Show(1);
    Reply(kClaim, Paid(900, 3.5f, {{0, 100}, {0, 200}, {1, 1}}));
    Claim();
    // No reward popup will appear to wait for, so the coin balance marks the arrival of the reply.
    // The 30 frames after it give an unwanted popup time to show.
    ASSERT_TRUE(PumpUntil([] { return PlayerData::Instance().Coin().Value() == 900; }));
    game.Step(30);
    EXPECT_TRUE(PopupGone());
    EXPECT_FALSE(CheckInOpen());
    // With no reward popup to bring the displayed balances up to date, the claim has to set them
    // itself.
    EXPECT_EQ(PlayerData::Instance().ViewCoin().Value(), 900);
    EXPECT_FLOAT_EQ(PlayerData::Instance().ViewCash().Value(), 3.5f);
}

TEST_F(CheckInPopupTest,
       ARefusedClaimKeepsThePopupAndTheBalancesAndALostOneTellsThePlayerAndComesBackForARetry) {
    CheckInData::Instance().InitServerData(Ladder(0));
    PlayerData::Instance().Coin() = 50;
    Show(1);
    Reply(kClaim, Envelope(1060));
    Claim();
    // A refusal leaves nothing on screen to wait for, so the test waits for the post and then runs
    // frames for the answer to be handled.
    ASSERT_TRUE(PumpUntil([&] { return Posts(kClaim) == 1; }));
    game.Step(30);
    EXPECT_TRUE(CheckInOpen());
    EXPECT_TRUE(PopupGone());
    EXPECT_EQ(PlayerData::Instance().Coin().Value(), 50);

    UseUnreachableServer();
    game.Step(40);  // past the click guard
    Claim();
    ASSERT_TRUE(PumpUntil([] { return UIManager::FindUI<UITipsPopup>() != nullptr; }));
    EXPECT_FALSE(CheckInOpen());  // it steps aside for the tips, which queue behind it
    EXPECT_EQ(PlayerData::Instance().Coin().Value(), 50);
    game.Step(60);
    game.Click("Canvas_Popup/UITipsPopup/main/actionButton");
    ASSERT_TRUE(PumpUntil([] { return CheckInOpen(); }));
    // The popup that returns is still on the day it was opened for, so the retry claims the same
    // day.
    EXPECT_EQ(UIManager::FindUI<UICheckInPopup>()->CurrentDay(), 1);
}

}  // namespace
}  // namespace tindra::testing
