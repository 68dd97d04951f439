/*
 * Tests the daily lottery from selling tickets to paying prizes, through the HTTP endpoints.
 * Submit sends a ticket for the open issue, Reveal shows a drawn issue and pays it, and Lotto
 * reads the state a client would see. SetClock places each step before or after the close of sales
 * and the draw, which decide whether a ticket is sold, refused or ready to reveal. The last test
 * writes the drawn numbers into storage first, so that its prizes are known in advance.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include "client/lotto/LottoProtocol.h"
#include "client/net/LoginProtocol.h"
#include "server/account/Cash.h"
#include "server/lotto/LottoCodes.h"
#include "server/lotto/LottoRules.h"
#include "server/lotto/LottoTicket.h"
#include "server/tasks/TaskTable.h"
#include "tests/server/support/Balances.h"
#include "tests/server/support/TestServer.h"

namespace tindra::server::testing {
namespace {

using LoginProtocol::InfoRequest;
using LoginProtocol::InfoResponse;
using Numbers = std::vector<std::int32_t>;

// An issue is named after the day of its draw, not the day it is sold.
constexpr std::int64_t kDraw = kMonday + kSecondsPerDay;  // the issue sold on that Monday is "20250311"

// Returns the full answer, because a refusal also carries lottery data that the tests check.
protocol::ServerResponse<LottoNumberResponse> Submit(TestServer& server, const std::string& token,
                                                     const Numbers& numbers) {
    return server.Post<LottoNumberResponse>("/v1/lotto/number", LottoNumberRequest{numbers}, token);
}

protocol::ServerResponse<LottoWinnerResponse> Reveal(TestServer& server, const std::string& token) {
    return server.Post<LottoWinnerResponse>("/v1/lotto/winner", LottoWinnerRequest{}, token);
}

// Reads the lottery part of the general info answer, so that stored tickets are checked apart from
// what Submit reports.
LottoInfo Lotto(TestServer& server, const std::string& token) {
    auto info = server.Post<InfoResponse>("/v1/info", InfoRequest{}, token);
    EXPECT_EQ(info.code, 0) << info.msg;
    return info.data.lotto_info;
}

TEST(Lotto, InfoShowsTheOpenIssueWithItsPrizeTableAndLimits) {
    TestServer server;
    SetClock(server, kMonday + 3600);
    LottoInfo lotto = Lotto(server, server.Login("device-1"));
    EXPECT_EQ(lotto.issue, "20250311");
    EXPECT_EQ(lotto.draw_time, kDraw);
    EXPECT_EQ(lotto.jackpot, kLottoJackpotDollars);
    EXPECT_EQ(lotto.config, (LottoConfigInfo{kLottoMaxTickets, kLottoCloseSeconds}));
    EXPECT_TRUE(lotto.number_list.empty());
    ASSERT_EQ(lotto.reward_rules.size(), kLottoPrizes.size());
    // The table runs from the best prize down to level 0, which pays nothing. The 1 before the
    // odds marks a cash prize; 0 stands for coins.
    EXPECT_EQ(lotto.reward_rules.front(), (LottoRewardRuleInfo{6, 6, 10000, 1, "1 in 145,185,194"}));
    EXPECT_EQ(lotto.reward_rules.back(), (LottoRewardRuleInfo{0, 0, 0, 0, "1 in 1.64"}));
}

TEST(Lotto, OnlyFiveDifferentNumbersUpTo58AndALuckyNumberUpTo28AreStored) {
    struct Case {
        const char* name;
        Numbers numbers;
        std::int32_t code;
    };
    // The first five numbers must differ and lie in 0 to 58; the sixth is the lucky number, in 0
    // to 28. It is drawn apart from the others, so it may equal one of them. The bad rows go one
    // step past a limit or break one rule at a time.
    const Case cases[] = {
        {"plain", {1, 2, 3, 4, 5, 6}, 0},
        {"lowest and highest", {0, 58, 10, 20, 30, 28}, 0},
        {"lucky repeats a normal number", {1, 2, 3, 4, 5, 5}, 0},
        {"five numbers", {1, 2, 3, 4, 5}, kCodeLottoBadTicket},
        {"seven numbers", {1, 2, 3, 4, 5, 6, 7}, kCodeLottoBadTicket},
        {"no numbers", {}, kCodeLottoBadTicket},
        {"a normal number twice", {1, 2, 3, 4, 1, 6}, kCodeLottoBadTicket},
        {"normal 59", {59, 2, 3, 4, 5, 6}, kCodeLottoBadTicket},
        {"normal -1", {1, 2, -1, 4, 5, 6}, kCodeLottoBadTicket},
        {"lucky 29", {1, 2, 3, 4, 5, 29}, kCodeLottoBadTicket},
        {"lucky -1", {1, 2, 3, 4, 5, -1}, kCodeLottoBadTicket},
    };
    TestServer server;
    SetClock(server, kMonday + 3600);
    int device = 0;
    for (const Case& c : cases) {
        // A new player for each case keeps the ticket limit out of play and makes the stored list
        // hold this case's ticket or nothing.
        std::string token = server.Login("device-" + std::to_string(++device));
        auto answer = Submit(server, token, c.numbers);
        EXPECT_EQ(answer.code, c.code) << c.name << ": " << answer.msg;
        std::vector<std::string> stored = Lotto(server, token).number_list;
        EXPECT_EQ(stored, c.code == 0 ? std::vector{TicketText(c.numbers)} : std::vector<std::string>{})
            << c.name;
        // The client adopts the issue of any answer but 1007, so a refusal still names the real issue.
        EXPECT_EQ(answer.data.lotto_info.draw_time, kDraw) << c.name;
        EXPECT_EQ(answer.data.lotto_info.number_list, stored) << c.name;
    }
}

TEST(Lotto, AnIssueTakesThreeTicketsPerPlayerAndTheThirdFinishesTheFirstTaskLevel) {
    TestServer server;
    SetClock(server, kMonday + 3600);
    std::string token = server.Login("device-1");
    // If the goal were higher than the ticket limit, no ticket of this player could finish the
    // level and the check of task_reward below would fail for the wrong reason.
    ASSERT_EQ(TaskLevels(E_TaskType::Lotto)[0].goal, kLottoMaxTickets) << "the test needs a reachable goal";
    std::vector<std::string> expected;
    for (std::int32_t ticket = 1; ticket <= kLottoMaxTickets; ++ticket) {
        // Ticket 2 is {2, 10, 20, 30, 40, 2}: each ticket differs from the others, and its lucky
        // number may repeat the first one.
        Numbers numbers{ticket, 10, 20, 30, 40, ticket};
        auto answer = Submit(server, token, numbers);
        ASSERT_EQ(answer.code, 0) << answer.msg;
        expected.push_back(TicketText(numbers));
        // Each answer lists all tickets of the issue so far, not only the new one.
        EXPECT_EQ(answer.data.lotto_info, (LottoWinnerNextInfo{"20250311", kDraw, 10000, expected}));
        // The task reward comes with the ticket that reaches the goal, and not before.
        EXPECT_EQ(answer.data.task_reward.has_value(), ticket == kLottoMaxTickets) << ticket;
    }
    // The numbers are valid, so only the limit can refuse this ticket.
    EXPECT_EQ(Submit(server, token, {50, 51, 52, 53, 54, 0}).code, kCodeLottoTicketLimit);
    EXPECT_EQ(Lotto(server, token).number_list, expected);
}

TEST(Lotto, SalesCloseTenMinutesBeforeTheDrawWithCode1007AndReopenForTheNextIssue) {
    TestServer server;
    // The 30 seconds before the close here, and after it below, keep the test clear of the exact
    // moment, so time spent in the calls does not matter.
    SetClock(server, kDraw - kLottoCloseSeconds - 30);
    std::string token = server.Login("device-1");
    EXPECT_EQ(Submit(server, token, {1, 2, 3, 4, 5, 6}).code, 0);
    SetClock(server, kDraw - kLottoCloseSeconds + 30);
    auto closed = Submit(server, token, {7, 8, 9, 10, 11, 12});
    EXPECT_EQ(closed.code, kCodeLottoIssueClosed);
    // The ticket refused after the close must not be stored.
    EXPECT_EQ(Lotto(server, token).number_list, std::vector<std::string>{"[1,2,3,4,5,6]"});

    SetClock(server, kDraw + 30);
    // The same ticket that was refused is now sold for the next issue. The list in the answer
    // holds only that issue's ticket, although the earlier one has not been revealed.
    auto next = Submit(server, token, {7, 8, 9, 10, 11, 12});
    EXPECT_EQ(next.code, 0) << next.msg;
    EXPECT_EQ(next.data.lotto_info,
              (LottoWinnerNextInfo{"20250312", kDraw + kSecondsPerDay, 10000, {"[7,8,9,10,11,12]"}}));
}

TEST(Lotto, EveryPlayerOfAnIssueSeesOneDrawAndTheIssueStaysShownUntilRevealed) {
    TestServer server;
    SetClock(server, kMonday + 3600);
    std::string first = server.Login("device-1");
    std::string second = server.Login("device-2");
    ASSERT_EQ(Submit(server, first, {1, 2, 3, 4, 5, 6}).code, 0);
    ASSERT_EQ(Submit(server, second, {7, 8, 9, 10, 11, 12}).code, 0);
    auto early = Reveal(server, first);
    EXPECT_EQ(early.code, kCodeLottoNothingToReveal);
    // Even a refused reveal names the open issue and the player's tickets in it.
    EXPECT_EQ(early.data.next_info.number_list, std::vector<std::string>{"[1,2,3,4,5,6]"});

    SetClock(server, kDraw + 3600);
    // An hour after the draw the info still shows the old issue. Only the reveal moves this player
    // on to the next one, as checked below.
    EXPECT_EQ(Lotto(server, first).draw_time, kDraw) << "the drawn issue waits for its reveal";
    auto revealed = Reveal(server, first);
    ASSERT_EQ(revealed.code, 0) << revealed.msg;
    // A reference into revealed, which lives until the end of the test, where the second player's
    // numbers are compared with it.
    const Numbers& drawn = revealed.data.result.win_number;
    ASSERT_EQ(drawn.size(), 6u);
    // The drawn numbers obey the same rules as a ticket: TicketProblem finds nothing wrong with
    // them.
    EXPECT_EQ(TicketProblem(drawn), std::nullopt);
    // Only the five normal numbers are sorted; the lucky one stays in sixth place.
    EXPECT_TRUE(std::is_sorted(drawn.begin(), drawn.begin() + 5));
    EXPECT_EQ(revealed.data.next_info, (LottoWinnerNextInfo{"20250312", kDraw + kSecondsPerDay, 10000, {}}));
    EXPECT_EQ(Lotto(server, first).draw_time, kDraw + kSecondsPerDay);
    EXPECT_EQ(Reveal(server, first).code, kCodeLottoNothingToReveal) << "revealed once";
    // Both players must get the same numbers, so the draw cannot be made anew for each reveal.
    EXPECT_EQ(Reveal(server, second).data.result.win_number, drawn);
}

// The draw is fixed in the store before its time, so each ticket's score is known:
// drawn 10 20 30 40 50, lucky 7.
TEST(Lotto, ARevealPaysEveryTicketByThePrizeTable) {
    struct Case {
        Numbers ticket;
        std::int32_t level;  // 0: no prize
        std::int32_t kind;
        float reward;
    };
    // The lucky number lifts a ticket: five normal hits alone give level 5, and so do four with
    // the lucky one. Three hits give level 3, as do two with the lucky one, and the lucky one
    // alone gives level 1. The first player's third ticket lists its hits in falling order, so
    // order must not count.
    const std::vector<std::vector<Case>> players = {
        {{{10, 20, 30, 40, 50, 7}, 6, 1, 10000},
         {{10, 20, 30, 40, 50, 8}, 5, 1, 100},
         {{40, 30, 20, 10, 1, 7}, 5, 1, 100}},
        {{{10, 20, 30, 1, 2, 8}, 3, 0, 1000},
         {{10, 20, 1, 2, 3, 7}, 3, 0, 1000},
         {{1, 2, 3, 4, 5, 7}, 1, 0, 20}},
        // A lucky number equal to a drawn normal one, or a normal one equal to the drawn lucky one, scores
        // nothing.
        {{{1, 2, 3, 4, 5, 6}, 0, 0, 0}, {{7, 1, 2, 3, 4, 0}, 0, 0, 0}, {{10, 1, 2, 3, 4, 20}, 1, 0, 20}},
    };
    TestServer server;
    SetClock(server, kMonday + 3600);
    {
        // Has to be committed before the reveal, which then uses these numbers instead of drawing
        // its own.
        auto tx = server.Storage().Begin();
        tx->Execute("INSERT INTO lotto_draws (draw_time, numbers) VALUES (?, '[10,20,30,40,50,7]')", {kDraw});
        tx->Commit();
    }
    std::vector<std::string> tokens;
    for (std::size_t p = 0; p < players.size(); ++p) {
        tokens.push_back(server.Login("device-" + std::to_string(p)));
        // Three tickets each, which is just what the limit allows.
        for (const Case& c : players[p]) ASSERT_EQ(Submit(server, tokens.back(), c.ticket).code, 0);
    }
    SetClock(server, kDraw + 60);
    for (std::size_t p = 0; p < players.size(); ++p) {
        auto answer = Reveal(server, tokens[p]);
        ASSERT_EQ(answer.code, 0) << answer.msg;
        std::vector<LottoWinnerResultRewardInfo> expected;
        // Coins and cash are summed apart, by kind. The first player gets 10000 + 100 + 100 =
        // 10200 in cash, the second 1000 + 1000 + 20 = 2020 coins and the third 20 coins.
        float coins = 0;
        float cash = 0;
        for (const Case& c : players[p]) {
            // Tickets without a prize are left out of the reward list, so the third player's holds
            // one entry for three tickets.
            if (c.level == 0) continue;
            expected.push_back({c.level, c.level, c.kind, c.reward});
            (c.kind == 1 ? cash : coins) += c.reward;
        }
        EXPECT_EQ(answer.data.result.win_number, (Numbers{10, 20, 30, 40, 50, 7}));
        EXPECT_EQ(answer.data.result.reward_list, expected) << "player " << p;
        EXPECT_EQ(answer.data.result.coin_reward, coins);
        EXPECT_EQ(answer.data.result.cash_reward, cash);
        // The players started with nothing, so their new balance equals the prizes of this reveal.
        EXPECT_EQ(answer.data.user_info, (LottoWinnerUserInfo{static_cast<std::int32_t>(coins), cash}));
    }
    ExpectBalancesEqualLedger(server);
}

}  // namespace
}  // namespace tindra::server::testing
