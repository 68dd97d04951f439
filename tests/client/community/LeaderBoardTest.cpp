/*
 * Checks the leaderboard's texts and its page: rows, medals, the player's own row, the countdown
 * and the retry after an error. The fixture's server refuses a set number of board requests and
 * then serves the prepared boards in order, so a test fills in boards and refusals before
 * OpenPage. Time is advanced in whole ticks, and requests are counted to show when the page asks
 * the server again.
 */
#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "client/community/LeaderBoardItem.h"
#include "client/community/LeaderBoardManager.h"
#include "client/community/UILeaderBoard.h"
#include "client/ui/UIManager.h"
#include "client/ui/UITipsPopup.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/client/community/CommunityFixture.h"

namespace tindra::testing {
namespace {

using nlohmann::ordered_json;

// The suffix follows the last digit, except for 11, 12 and 13, which take "th". So 22 gives "nd"
// but 12 does not.
TEST(LeaderBoardTexts, DaysOfTheMonthTakeTheirEnglishOrdinalSuffix) {
    const std::vector<std::pair<int, std::string>> cases = {{1, "st"},  {2, "nd"},  {3, "rd"},  {4, "th"},
                                                            {11, "th"}, {12, "th"}, {13, "th"}, {21, "st"},
                                                            {22, "nd"}, {23, "rd"}, {31, "st"}};
    for (const auto& [day, suffix] : cases) EXPECT_EQ(LeaderBoardManager::OrdinalSuffix(day), suffix) << day;
    EXPECT_EQ(LeaderBoardManager::BoardTitle(12, 22), "Dec 22nd Top Token Player List");
    EXPECT_EQ(LeaderBoardManager::BoardTitle(1, 11), "Jan 11th Top Token Player List");
}

TEST(LeaderBoardTexts, TheTimeLeftReadsInWholeHoursAndMinutesAndNeverBelowZero) {
    // 7260 s is two hours and 60 s, so it reads 2h 1m. Seconds below a full minute are dropped,
    // and 59 s reads as 0h 0m.
    EXPECT_EQ(LeaderBoardManager::DownTimeText(7260), "Contest ends in:<b>2h 1m</b>");
    EXPECT_EQ(LeaderBoardManager::DownTimeText(59), "Contest ends in:<b>0h 0m</b>");
    // A large negative remainder, about -1.74 billion seconds, must come out as zero rather than
    // as negative hours.
    EXPECT_EQ(LeaderBoardManager::DownTimeText(-483000LL * 3600), "Contest ends in:<b>0h 0m</b>");
}

// The jackpot value selects the remark on the row: 1 the scratch text, 2 the spin wheel text, and
// 0 hides the panel.
ordered_json Row(const std::string& name, int coins, int jackpot = 0) {
    return {{"name", name}, {"avatar", "3"}, {"coins", coins}, {"jackpot_type", jackpot}};
}

// The player's own entry carries a rank but no jackpot type, which the client must read as 0. That
// rank is independent of the rows, so 7 is valid with four rows.
ordered_json Board(std::int64_t drawTime, const std::vector<ordered_json>& rows, int selfRank = 7) {
    return {{"draw_time", drawTime},
            {"winner_info", {{"name", "Yesterday's Best"}, {"avatar", "5"}}},
            {"rank_infos", rows},
            {"self_info", {{"name", "Me"}, {"avatar", "1"}, {"coins", 120}, {"rank", selfRank}}}};
}

constexpr const char* kBoardPage = "Canvas_Window/UILeaderBoard";

class LeaderBoardPageTest : public CommunityFixture {
protected:
    LeaderBoardPageTest() {
        Answer([this](const ReceivedPost& post) {
            if (post.path != "/v1/rank/coin") return Envelope(0);
            // Numbered from 1 on the server's thread, hence the atomic counter.
            const int n = ++requests;
            if (n <= refusals) return Envelope(1055);
            // The last board repeats once the list is used up. With one refusal and one board,
            // request 2 gives index 2 - 1 - 1 = 0, and request 3 is held at 0 as well.
            return Envelope(0, boards.empty()
                                   ? Board(kServerTime + 7260, {})
                                   : boards[std::min<std::size_t>(n - 1 - refusals, boards.size() - 1)]);
        });
    }
    // Returns when rows have arrived or the tips popup reports a failure. A board without rows
    // satisfies neither and fails the wait.
    UILeaderBoard& OpenPage() {
        page = Run(UIManager::OpenUIAsync<UILeaderBoard>());
        EXPECT_TRUE(Settle([&] { return !page.Require().Rows().empty() || Shown(kCommunityTipsPopup); }));
        return page.Require();
    }
    // A missing label reads as "?", so it shows up as a mismatch in the comparison and cannot pass
    // for empty text.
    static std::string Text(engine::Handle<engine::Text> text) {
        return text.Get() ? text.Get()->GetText() : "?";
    }
    static std::vector<std::string> Names(const UILeaderBoard& board) {
        std::vector<std::string> names;
        for (const auto& row : board.Rows()) names.push_back(Text(row.Require().LblUserName));
        return names;
    }

    std::vector<ordered_json> boards;
    std::atomic<int> requests{0};
    int refusals = 0;
    engine::Handle<UILeaderBoard> page;
};

TEST_F(LeaderBoardPageTest, TheBoardShowsMedalsForTheFirstThreeTheSelfRowAndTheTimeLeft) {
    boards = {
        Board(kServerTime + 7260, {Row("Ann", 900, 1), Row("Bo", 800, 2), Row("Cy", 700), Row("Di", 600)})};
    UILeaderBoard& board = OpenPage();
    ASSERT_EQ(board.Rows().size(), 4u);
    EXPECT_EQ(Names(board), (std::vector<std::string>{"Ann", "Bo", "Cy", "Di"}));
    // Each medal is taken from the row that should wear it. The check below also rejects null,
    // since two missing sprites would otherwise compare equal.
    const std::vector<std::shared_ptr<const engine::Sprite>> medals = {board.Rows()[0].Require().FirstSprite,
                                                                       board.Rows()[1].Require().SecondSprite,
                                                                       board.Rows()[2].Require().ThirdSprite};
    for (std::size_t i = 0; i < 3; ++i) {
        LeaderBoardItem& row = board.Rows()[i].Require();
        EXPECT_TRUE(row.ImgIndex.Require().Owner().ActiveSelf()) << i;
        EXPECT_EQ(row.ImgIndex.Require().GetSprite(), medals[i]) << i;
        EXPECT_NE(medals[i], nullptr);
        EXPECT_FALSE(row.LblIndex.Require().Owner().ActiveSelf()) << i;
    }
    LeaderBoardItem& fourth = board.Rows()[3].Require();
    EXPECT_FALSE(fourth.ImgIndex.Require().Owner().ActiveSelf());
    EXPECT_TRUE(fourth.LblIndex.Require().Owner().ActiveSelf());
    EXPECT_EQ(Text(fourth.LblIndex), "4");
    EXPECT_EQ(Text(fourth.LblCoinNum), "600");

    EXPECT_EQ(Text(board.Rows()[0].Require().LblCoinRemind), LeaderBoardItem::kScratchJackpot);
    EXPECT_EQ(Text(board.Rows()[1].Require().LblCoinRemind), LeaderBoardItem::kSpinWheelJackpot);
    EXPECT_TRUE(board.Rows()[0].Require().CoinRemindPanel.Require().ActiveSelf());
    EXPECT_FALSE(board.Rows()[2].Require().CoinRemindPanel.Require().ActiveSelf());

    LeaderBoardItem& self = board.SelfRankInfo.Require();
    EXPECT_EQ(self.Index(), 7);
    EXPECT_EQ(Text(self.LblIndex), "7");
    EXPECT_EQ(Text(self.LblUserName), "Me");
    EXPECT_EQ(Text(self.LblUserName1), "Me");
    EXPECT_EQ(self.RandInfo().jackpot_type, 0);
    EXPECT_EQ(Text(board.LblWinnerName), "Yesterday's Best");
    EXPECT_EQ(Text(board.LblDownTime), "Contest ends in:<b>2h 1m</b>");
    // The title begins with a date, so the check covers just the fixed part.
    EXPECT_NE(Text(board.LblCurrentTitle).find(" Top Token Player List"), std::string::npos);

    // One tick takes 7260 s down to 7200 s, and the page does this without asking the server
    // again.
    host.Step(1, UILeaderBoard::kTickSeconds);
    EXPECT_EQ(Text(board.LblDownTime), "Contest ends in:<b>2h 0m</b>") << "one minute off per tick";
    EXPECT_EQ(Count("/v1/rank/coin"), 1);
}

TEST_F(LeaderBoardPageTest, AContestAlreadyOverAsksAgainAtTheFirstTickAndTheNewBoardReplacesTheRows) {
    boards = {Board(kServerTime - 30, {Row("Old1", 5), Row("Old2", 4), Row("Old3", 3)}),
              Board(kServerTime + 60 + 86400 + 30, {Row("New1", 9), Row("New2", 8)})};
    UILeaderBoard& board = OpenPage();
    EXPECT_EQ(Text(board.LblDownTime), "Contest ends in:<b>0h 0m</b>");
    EXPECT_EQ(Names(board), (std::vector<std::string>{"Old1", "Old2", "Old3"}));
    host.Step(1, UILeaderBoard::kTickSeconds);
    ASSERT_TRUE(Settle([&] { return Count("/v1/rank/coin") == 2 && board.Rows().size() == 2; }));
    EXPECT_EQ(Names(board), (std::vector<std::string>{"New1", "New2"}));
    // Three old rows were replaced by two, so a leftover row would raise the child count above 2.
    EXPECT_EQ(board.RankList.Require().ChildCount(), 2u) << "the earlier rows are gone from the list at once";
    EXPECT_EQ(Text(board.LblDownTime), "Contest ends in:<b>24h 0m</b>");
}

TEST_F(LeaderBoardPageTest, AnErrorCodeOpensOneTipsPopupWhoseButtonAsksAgain) {
    // The first request is refused and the second gets the board. OpenPage therefore returns on
    // the tips popup with no rows yet.
    refusals = 1;
    boards = {Board(kServerTime + 600, {Row("Ann", 900)})};
    UILeaderBoard& board = OpenPage();
    ASSERT_TRUE(Settle([&] { return Shown(kCommunityTipsPopup); }));
    EXPECT_TRUE(board.Rows().empty());
    EXPECT_EQ(board.networkPopup.Get() != nullptr, true);
    host.Click(std::string(kCommunityTipsPopup) + "/main/actionButton");
    ASSERT_TRUE(Settle([&] { return board.Rows().size() == 1; }));
    // One request from opening the page and one from the button: nothing is asked again until the
    // player presses it.
    EXPECT_EQ(Count("/v1/rank/coin"), 2);
    EXPECT_EQ(Names(board), std::vector<std::string>{"Ann"});
    EXPECT_EQ(Text(board.LblDownTime), "Contest ends in:<b>0h 10m</b>");
}

}  // namespace
}  // namespace tindra::testing
