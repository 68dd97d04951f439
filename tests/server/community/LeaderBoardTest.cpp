/*
 * Tests the daily coin leaderboard: its order, each player's own rank, the change at midnight and
 * the cut after the last row. Coins are handed out with Give, and Board then asks for the board as
 * one player, because the answer holds both the shared rows and a part for the caller. The clock
 * decides which day earnings count for and breaks ties, so the tests move it between gifts on
 * purpose.
 */
#include <gtest/gtest.h>

#include "client/community/LeaderBoardProtocol.h"
#include "protocol/ServerResponse.h"
#include "server/community/LeaderBoardModule.h"
#include "server/core/ServerClock.h"
#include "tests/server/community/Players.h"

namespace tindra::server::testing {
namespace {

LeaderBoardResponse Board(TestServer& server, const Player& player) {
    auto board = server.Post<LeaderBoardResponse>("/v1/rank/coin", protocol::EmptyResponse{}, player.token);
    EXPECT_EQ(board.code, 0) << board.msg;
    return board.data;
}

TEST(LeaderBoard, PlayersRankByTokensEarnedTodayAndEachSeesItsOwnPlace) {
    TestServer server;
    // Starting an hour into the day keeps the later step of ten seconds within the same day.
    AdvanceToNextDay(server, 3600);
    Player ann = Join(server, "ann", "Ann");
    Player bob = Join(server, "bob", "Bob");
    Player cid = Join(server, "cid", "Cid");
    Player dee = Join(server, "dee", "Dee");
    Player eve = Join(server, "eve", "Eve");  // earns nothing
    Give(server, ann.id, 300);
    Give(server, bob.id, 500);
    Give(server, bob.id, -400);  // spending does not lower what was earned
    // Without this gap Ann and Bob would reach 500 at about the same time and their order would
    // not be settled.
    server.Server().Clock().Advance(10);
    Give(server, ann.id, 200);  // Ann reaches 500 after Bob: Bob first
    Give(server, cid.id, 900);
    Give(server, dee.id, 100);

    // Asked as Eve, who earned nothing: she is missing from the rows but still gets a rank of her
    // own, 5, behind the four who earned.
    LeaderBoardResponse board = Board(server, eve);
    EXPECT_EQ(board.draw_time, NextMidnight(server.Server().Clock().Now()));
    std::vector<LeaderBoardRankInfo> expected = {{"Cid", "avatar-cid", 900, 0},
                                                 {"Bob", "avatar-bob", 500, 0},
                                                 {"Ann", "avatar-ann", 500, 0},
                                                 {"Dee", "avatar-dee", 100, 0}};
    EXPECT_EQ(board.rank_infos, expected);
    EXPECT_EQ(board.winner_info, LeaderBoardWinnerInfo{}) << "nobody earned yesterday";

    struct Case {
        const Player& player;
        LeaderBoardSelfInfo self;
    };
    const Case cases[] = {{cid, {"Cid", "avatar-cid", 900, 1}},
                          {bob, {"Bob", "avatar-bob", 500, 2}},
                          {ann, {"Ann", "avatar-ann", 500, 3}},
                          {dee, {"Dee", "avatar-dee", 100, 4}},
                          {eve, {"Eve", "avatar-eve", 0, 5}}};
    for (const Case& c : cases) EXPECT_EQ(Board(server, c.player).self_info, c.self) << c.self.name;
}

TEST(LeaderBoard, AtMidnightTheBoardStartsEmptyAndYesterdaysLeaderIsTheWinner) {
    TestServer server;
    AdvanceToNextDay(server, 3600);
    Player ann = Join(server, "ann", "Ann");
    Player bob = Join(server, "bob", "Bob");
    Give(server, ann.id, 100);
    Give(server, bob.id, 700);
    // Lands right on midnight, so the gift that follows checks that the first moment of a day
    // already counts for the new day.
    AdvanceToNextDay(server, 0);
    Give(server, ann.id, 50);

    LeaderBoardResponse board = Board(server, bob);
    EXPECT_EQ(board.winner_info, (LeaderBoardWinnerInfo{"Bob", "avatar-bob"}));
    EXPECT_EQ(board.rank_infos, (std::vector<LeaderBoardRankInfo>{{"Ann", "avatar-ann", 50, 0}}));
    // Bob's 700 coins belong to yesterday. Today he has 0 and ranks second, behind the one player
    // who has earned.
    EXPECT_EQ(board.self_info, (LeaderBoardSelfInfo{"Bob", "avatar-bob", 0, 2}));

    // Ann now wins with 50 coins, since Bob's 700 were earned two days before.
    AdvanceToNextDay(server);
    board = Board(server, bob);
    EXPECT_EQ(board.winner_info, (LeaderBoardWinnerInfo{"Ann", "avatar-ann"}))
        << "only the day before counts";
    EXPECT_TRUE(board.rank_infos.empty());
}

TEST(LeaderBoard, TheBoardListsTheTopRowsWhileRanksGoOn) {
    TestServer server;
    AdvanceToNextDay(server, 3600);
    Player last;
    // Joins one player more than the board has rows. Each earns one coin less than the one before,
    // so there are no ties and the last to join is the one left off.
    for (std::size_t i = 0; i <= kLeaderBoardRows; ++i) {
        last = Join(server, "player-" + std::to_string(i));
        Give(server, last.id, static_cast<std::int64_t>(1000 - i));
    }
    LeaderBoardResponse board = Board(server, last);
    ASSERT_EQ(board.rank_infos.size(), kLeaderBoardRows);
    EXPECT_EQ(board.rank_infos.front().coins, 1000);
    // With n rows the last one shown has index n - 1 and so 1000 - n + 1 coins.
    EXPECT_EQ(board.rank_infos.back().coins, static_cast<std::int32_t>(1000 - kLeaderBoardRows + 1));
    // The caller is not among the rows, yet the rank counts on past them.
    EXPECT_EQ(board.self_info.rank, static_cast<std::int32_t>(kLeaderBoardRows + 1));
}

}  // namespace
}  // namespace tindra::server::testing
