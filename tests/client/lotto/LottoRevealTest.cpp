/*
 * Reveals a past draw on the award page and follows each outcome to its final panel: nothing to
 * reveal, a malformed draw, no win, and a win with two rewards. The constructor puts the page
 * alone on a canvas with a draw ten seconds past, so it starts out waiting for the reveal. Reveal
 * scripts the server's reply and clicks the button; Draw builds a complete reply. After the click,
 * network and animation both need time, so the tests poll with WaitFor instead of checking at
 * once.
 */
#include <gtest/gtest.h>

#include "client/core/startup/RegisterGameComponents.h"
#include "client/lotto/LottoBallButtons.h"
#include "client/lotto/LottoData.h"
#include "client/lotto/UILottoReward.h"
#include "client/rewards/UIRewardPopup.h"
#include "client/state/PlayerData.h"
#include "client/ui/UIManager.h"
#include "client/ui/UITipsPopup.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "tests/client/net/GameServerFixture.h"

namespace tindra {
namespace {

using testing::Envelope;
using testing::ReceivedPost;

/// The award page alone on a canvas, its draw just past, against a scripted game server.
class LottoRevealTest : public testing::GameServerFixture {
protected:
    LottoRevealTest() {
        // Has to come before the prefab is instantiated below, since the page component is looked
        // up on the new object.
        RegisterGameComponents(engine::ComponentRegistry::Global());
        UIManager::Instance();
        // Filled before the page exists, so that it finds one ticket and a draw that is already
        // over when it starts.
        LottoData& data = LottoData::Instance();
        data.issue = "20310507";
        data.draw_time = kServerTime - 10;
        data.number_list = {{1, 2, 3, 4, 5, 7}};
        engine::Canvas& canvas = host.CreateCanvas("Canvas_Lotto");
        page = engine::Resources::Instantiate("Prefabs/UI/Lotto/UILottoReward",
                                              engine::Handle<engine::GameObject>(canvas.Owner()))
                   .Require()
                   .GetComponent<UILottoReward>();
        // Lets the page start up and reach WaitReveal, which Reveal asserts before it clicks.
        host.Step(2);
    }
    void Reveal(const nlohmann::ordered_json& data, int code = 0) {
        // Captured by value: the server calls this after Reveal has returned, when references to
        // its parameters would dangle.
        Answer([=](const ReceivedPost&) { return Envelope(code, data); });
        // A failed ASSERT here leaves only Reveal; the calling test goes on to its next line.
        ASSERT_EQ(page.Require().status, UILottoReward::LottoRewardPageStatus::WaitReveal);
        host.Click(page.Require().RevealBtn.Get()->Owner());
    }
    // Builds a successful reply. The last entry of drawn is the lucky number. The balances, 120
    // coins and 0.5 cash, are the totals after the draw, and the next issue comes with it.
    static nlohmann::ordered_json Draw(std::vector<int> drawn,
                                       nlohmann::ordered_json rewards = nlohmann::ordered_json::array()) {
        return {
            {"user_info", {{"current_coins", 120}, {"current_cash", 0.5}}},
            {"result", {{"win_number", drawn}, {"reward_list", rewards}}},
            {"next_info", {{"issue", "20310508"}, {"draw_time", kServerTime + 86000}, {"jackpot", 10000}}}};
    }
    // Runs frames until done() holds or the frames are used up. Each round advances the game by
    // 0.05 s, so the default of 400 allows 20 s of game time, and sleeps 1 ms of real time so that
    // the reply can arrive. The condition is asked once more at the end, so it must bear repeated
    // calls.
    bool WaitFor(const std::function<bool()>& done, int frames = 400) {
        for (int i = 0; i < frames && !done(); ++i) {
            host.Step(1, 0.05);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    engine::Handle<UILottoReward> page;
};

TEST_F(LottoRevealTest, NothingToRevealShowsTheNextIssueWithoutADraw) {
    // With code 1046 the reply has no result, only the next issue and the ticket already held for
    // it. The page must take these over without showing drawn balls.
    Reveal({{"next_info",
             {{"issue", "20310508"},
              {"draw_time", kServerTime + 86000},
              {"jackpot", 10000},
              {"number_list", {"[9,10,11,12,13,14]"}}}}},
           1046);
    ASSERT_TRUE(WaitFor([&] { return LottoData::Instance().issue == "20310508"; }));
    EXPECT_EQ(LottoData::Instance().number_list, (std::vector<std::vector<int>>{{9, 10, 11, 12, 13, 14}}));
    EXPECT_EQ(page.Require().NextLottoLabel.Get()->GetText(), "Enter 20310508");
    EXPECT_TRUE(page.Require().awardNumsList.empty());
    EXPECT_FALSE(page.Require().RevealBtn.Get()->Owner().ActiveSelf());
    // 60 rounds are 3 s of game time for the play-again button to appear.
    EXPECT_TRUE(WaitFor([&] { return page.Require().PlayAgainBtn.Get()->Owner().ActiveSelf(); }, 60));
}

TEST_F(LottoRevealTest, AShortDrawIsAFailedRevealWithTheConnectionTips) {
    // Three numbers instead of six. The reply must be turned down before anything from it is
    // stored: the old issue stays, although the reply names a next one, and the page still waits
    // for the reveal.
    Reveal(Draw({1, 2, 3}));
    ASSERT_TRUE(WaitFor([] { return UIManager::FindUI<UITipsPopup>() != nullptr; }));
    EXPECT_EQ(page.Require().status, UILottoReward::LottoRewardPageStatus::WaitReveal);
    EXPECT_EQ(LottoData::Instance().issue, "20310507");
}

TEST_F(LottoRevealTest, ALuckyNumberEqualToADrawnNormalStaysUnlitAndNoWinShowsItsPanelForThreeSeconds) {
    // The ticket's lucky 7 is drawn as a normal number; the drawn lucky is 20.
    Reveal(Draw({7, 30, 31, 32, 33, 20}));
    UILottoSelectBallBtn* lucky = nullptr;
    // Waits for the fifth drawn ball, the last normal one, to light up. By then the drawn 7 has
    // been shown, so a wrong match with the ticket's lucky 7 would be visible. The pointer is
    // taken anew on each check, so it belongs to the balls in place at that moment.
    ASSERT_TRUE(WaitFor([&] {
        lucky = page.Require().SelectLottoBallList[0][5];
        return page.Require().AwardBallList[4]->Selected();
    }));
    EXPECT_FALSE(lucky->Matched()) << "a lucky number matches only the drawn lucky number";
    ASSERT_TRUE(WaitFor([&] { return page.Require().UnawardRemindPanel.Get()->ActiveSelf(); }));
    EXPECT_FALSE(lucky->Matched());
    host.Step(20, 0.1);  // two of the three seconds
    EXPECT_TRUE(page.Require().UnawardRemindPanel.Get()->ActiveSelf());
    // Two seconds have passed, and 40 rounds add at most two more, which is enough for the third.
    ASSERT_TRUE(WaitFor([&] { return page.Require().AwardRemindPanel2.Get()->ActiveSelf(); }, 40));
    EXPECT_FALSE(page.Require().UnawardRemindPanel.Get()->ActiveSelf());
    EXPECT_EQ(page.Require().NextLottoLabel.Get()->GetText(), "Enter 20310508");
}

TEST_F(LottoRevealTest, TokensAndCashWonShowInOnePopupTokensFirstThenTheBalancesAreTheServers) {
    // Three normals and the lucky number match: 100 tokens for one rule, $0.50 for the other.
    Reveal(
        Draw({1, 2, 3, 30, 31, 7}, {{{"level", 3}, {"match_num", 3}, {"reward_type", 0}, {"reward", 100}},
                                    {{"level", 4}, {"match_num", 4}, {"reward_type", 1}, {"reward", 0.5}}}));
    ASSERT_TRUE(
        WaitFor([&] { return page.Require().status == UILottoReward::LottoRewardPageStatus::Revealed; }));
    EXPECT_TRUE(page.Require().AwardingRemindPanel.Get()->ActiveSelf());
    EXPECT_FALSE(page.Require().DownTimePanel.Get()->ActiveSelf())
        << "no \"Draw in\" over an empty countdown";
    // Allows up to 50 s of game time, because the popup comes only after the reveal has played
    // out.
    ASSERT_TRUE(WaitFor([] { return UIManager::FindUI<UIRewardPopup>() != nullptr; }, 1000));
    UIRewardPopup& popup = *UIManager::FindUI<UIRewardPopup>();
    ASSERT_EQ(popup.m_rewardList.size(), 2u);
    EXPECT_EQ(popup.m_rewardList[0].Type(), E_RewardType::Coin);
    EXPECT_FLOAT_EQ(popup.m_rewardList[0].count, 100);
    EXPECT_EQ(popup.m_rewardList[1].Type(), E_RewardType::Cash);
    EXPECT_FLOAT_EQ(popup.m_rewardList[1].count, 0.5f);
    // The popup is closed first; the shown balance is then given time to reach the real one.
    popup.Close();
    PlayerData& player = PlayerData::Instance();
    ASSERT_TRUE(WaitFor([&] { return player.ViewCoin().Value() == 120; }));
    // The balance is the server's total, 120, and not the old balance plus the 100 tokens won.
    EXPECT_EQ(player.Coin().Value(), 120);
    EXPECT_FLOAT_EQ(player.Cash().Value(), 0.5f);
    EXPECT_FLOAT_EQ(player.ViewCash().Value(), 0.5f);
    EXPECT_EQ(UIManager::FindUI<UIRewardPopup>(), nullptr);
}

}  // namespace
}  // namespace tindra
