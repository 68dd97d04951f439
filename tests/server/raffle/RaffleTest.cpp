/*
 * Plays the raffles through the server's ticket and info routes: entering for free or for tokens,
 * doubling a purchase, and learning who won. Draws happen at fixed times, so a test buys under one
 * clock setting, moves the clock past the draw and then sends another request, which settles what
 * fell due and pays the prize. Winners are picked by chance, so the tests assert what holds for
 * any pick, use a single ticket holder, or count over many draws. The ledger check that ends
 * several tests ties balances to the recorded entries.
 */
#include <gtest/gtest.h>

#include "client/net/LoginProtocol.h"
#include "client/raffle/RaffleProtocol.h"
#include "server/account/Ledger.h"
#include "server/raffle/RaffleCodes.h"
#include "server/raffle/RaffleRules.h"
#include "server/tasks/TaskTable.h"
#include "tests/server/support/Balances.h"
#include "tests/server/support/TestServer.h"

namespace tindra::server::testing {
namespace {

using LoginProtocol::InfoRequest;
using LoginProtocol::InfoResponse;

// These values are sent in requests: the first two choose the raffle, the last two say how an
// entry is paid for. They overlap, so kHourly and kCoins are both 1 and swapping the arguments of
// Buy would still compile.
constexpr std::int32_t kHourly = 1;
constexpr std::int32_t kDaily = 2;
constexpr std::int32_t kFree = 0;
constexpr std::int32_t kCoins = 1;

// A free entry is sent with a count of 0, because the server picks the number of tickets; a paid
// entry needs at least 1.
protocol::ServerResponse<RaffleBuyResponse> Buy(TestServer& server, const std::string& token,
                                                std::int32_t type, std::int32_t buyType, std::int32_t count) {
    return server.Post<RaffleBuyResponse>("/v1/ticket/buy", RaffleBuyRequest{type, buyType, count}, token);
}

// The request names just the raffle, so it is the server that finds the purchase to double.
protocol::ServerResponse<RaffleBuyDoubleResponse> Double(TestServer& server, const std::string& token,
                                                         std::int32_t type) {
    return server.Post<RaffleBuyDoubleResponse>("/v1/ticket/buy/double", RaffleBuyDoubleRequest{type}, token);
}

protocol::ServerResponse<RaffleWinnerResponse> Winner(TestServer& server, const std::string& token,
                                                      std::int32_t type) {
    return server.Post<RaffleWinnerResponse>("/v1/ticket/winner", RaffleWinnerRequest{type}, token);
}

// Not a neutral read: the info request settles draws that have fallen due, and it lists an unseen
// result once. An extra call placed before a check of winner_list would use up the result that the
// check expects.
RaffleInfo Raffles(TestServer& server, const std::string& token) {
    auto info = server.Post<InfoResponse>("/v1/info", InfoRequest{}, token);
    EXPECT_EQ(info.code, 0) << info.msg;
    return info.data.ticket_info;
}

TEST(Raffle, InfoListsEveryRaffleWithItsNextDrawAndTheFreeWheel) {
    TestServer server;
    SetClock(server, kMonday + 5 * 3600 + 100);
    RaffleInfo raffles = Raffles(server, server.Login("device-1"));
    // The clock stands 100 seconds into the sixth hour, so the hourly draw comes at the next full
    // hour, 6 * 3600, and the daily one at the next midnight.
    EXPECT_EQ(raffles.ticker_list, (std::vector<RaffleItemInfo>{
                                       {1, 0, 0, static_cast<std::int32_t>(kMonday + 6 * 3600)},
                                       {2, 0, 0, static_cast<std::int32_t>(kMonday + kSecondsPerDay)},
                                       {3, 0, 0, static_cast<std::int32_t>(kMonday + 7 * kSecondsPerDay)},
                                       {4, 0, 0, 1741824000},  // 20155 days after 1970: a multiple of 30
                                   }));
    EXPECT_EQ(raffles.free_wheel_config, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    ASSERT_EQ(raffles.config.size(), 4u);
    EXPECT_EQ(raffles.config[0], (RaffleConfig{1, "Hourly", 1, 1, 50, 10, 10}));
    EXPECT_EQ(raffles.config[3].draw_interval, 720);
    EXPECT_TRUE(raffles.winner_list.empty());
}

TEST(Raffle, TheFreeEntryGivesTheWheelsNumberOncePerDraw) {
    TestServer server;
    SetClock(server, kMonday + 100);
    std::string token = server.Login("device-1");
    auto entry = Buy(server, token, kHourly, kFree, 0);
    ASSERT_EQ(entry.code, 0) << entry.msg;
    // The number is random, so only the wheel's range of 1 to 9 can be checked. As the first entry
    // of the draw, it must also equal the ticket total.
    EXPECT_GE(entry.data.buy_count, 1);
    EXPECT_LE(entry.data.buy_count, 9);
    EXPECT_EQ(entry.data.ticket_count, entry.data.buy_count);
    EXPECT_EQ(Raffles(server, token).ticker_list[0].has_free, 1);
    EXPECT_EQ(Buy(server, token, kHourly, kFree, 0).code, kCodeRaffleFreeUsed);
    EXPECT_EQ(Buy(server, token, kDaily, kFree, 0).code, 0) << "each raffle has its own";

    // Passes the draw at the full hour, which opens the next hourly draw and clears has_free.
    SetClock(server, kMonday + 3600 + 100);
    EXPECT_EQ(Raffles(server, token).ticker_list[0].has_free, 0);
    EXPECT_EQ(Buy(server, token, kHourly, kFree, 0).code, 0) << "the next draw has its own";
}

// Hourly: 10 tokens a ticket, at most 10 in one purchase and 50 bought for one draw.
TEST(Raffle, PurchasesPayThePriceWithinThePurchaseAndDrawLimits) {
    // The cases run in order for one player in one draw, so each starts from the tickets that the
    // earlier ones left. Adding, removing or moving a case changes the totals that the later names
    // state.
    struct Case {
        const char* name;
        std::int32_t type;
        std::int32_t buyType;
        std::int32_t count;
        std::int32_t code;
    };
    // Bought tickets add up as 1, 11, 21, 31, 41 and 49. Two more would make 51 and are refused
    // whole, which leaves 49, so the single ticket after that still fits and reaches the limit of
    // 50 exactly. The free entry in between doesn't count toward the limit, though its tickets do
    // join the total.
    const Case cases[] = {
        {"one", kHourly, kCoins, 1, 0},
        {"none", kHourly, kCoins, 0, kCodeBadFields},
        {"more than one purchase allows", kHourly, kCoins, 11, kCodeRaffleBuyTooMany},
        {"a full purchase", kHourly, kCoins, 10, 0},
        {"the free entry, not counted as bought", kHourly, kFree, 0, 0},
        {"21 bought", kHourly, kCoins, 10, 0},
        {"31 bought", kHourly, kCoins, 10, 0},
        {"41 bought", kHourly, kCoins, 10, 0},
        {"49 bought", kHourly, kCoins, 8, 0},
        {"51 bought", kHourly, kCoins, 2, kCodeRaffleDrawLimit},
        {"50 bought", kHourly, kCoins, 1, 0},
        {"51 bought again", kHourly, kCoins, 1, kCodeRaffleDrawLimit},
        {"unknown raffle", 5, kCoins, 1, kCodeBadFields},
        {"unknown buy type", kHourly, 2, 1, kCodeBadFields},
    };
    TestServer server;
    SetClock(server, kMonday + 100);
    std::string token = server.Login("device-1");
    Give(server, server.AccountId("device-1"), 10000);
    // The loop keeps its own running balance and ticket total and compares them with the server's
    // after each case. The 50 tickets cost 500 in all, so 10000 tokens can't run out and hide a
    // limit behind a different refusal.
    std::int32_t coins = 10000;
    std::int32_t tickets = 0;
    for (const Case& c : cases) {
        auto answer = Buy(server, token, c.type, c.buyType, c.count);
        EXPECT_EQ(answer.code, c.code) << c.name << ": " << answer.msg;
        if (answer.code == 0) {
            coins -= c.buyType == kCoins ? 10 * c.count : 0;
            // What a free entry gives is known only from the answer, so it is added to the total
            // below without being compared to the count sent.
            if (c.buyType == kCoins) {
                EXPECT_EQ(answer.data.buy_count, c.count) << c.name;
            }
            tickets += answer.data.buy_count;
            EXPECT_EQ(answer.data.current_coins, coins) << c.name;
            EXPECT_EQ(answer.data.ticket_count, tickets) << c.name;
        }
        // Checked after refusals too, where the total must not have moved.
        EXPECT_EQ(Raffles(server, token).ticker_list[0].count, tickets) << c.name;
    }
    std::string poor = server.Login("device-2");
    // Three tickets cost 30, so 29 is one token short.
    Give(server, server.AccountId("device-2"), 29);
    EXPECT_EQ(Buy(server, poor, kHourly, kCoins, 3).code, kCodeRaffleNotEnoughCoins);
    EXPECT_EQ(Raffles(server, poor).ticker_list[0].count, 0);
    std::int64_t poorId = server.AccountId("device-2");
    auto tx = server.Storage().Begin();
    EXPECT_EQ(ReadBalance(*tx, poorId).coins, 29);
    // Ends the read transaction before the ledger check turns to the same storage.
    tx.reset();
    ExpectBalancesEqualLedger(server);
}

TEST(Raffle, APurchaseIsDoubledOnceAndOnlyInItsDraw) {
    TestServer server;
    SetClock(server, kMonday + 100);
    std::string token = server.Login("device-1");
    Give(server, server.AccountId("device-1"), 1000);
    // Nothing has been bought yet, so there is no purchase to double.
    EXPECT_EQ(Double(server, token, kHourly).code, kCodeRaffleNothingToDouble);
    ASSERT_EQ(Buy(server, token, kHourly, kCoins, 3).code, 0);
    auto doubled = Double(server, token, kHourly);
    ASSERT_EQ(doubled.code, 0) << doubled.msg;
    // Three bought and three doubled pass the first Raffle task goal of five tickets.
    ASSERT_EQ(TaskLevels(E_TaskType::Raffle)[0].goal, 5);
    // The balance of 970 is 1000 less the 30 paid for three tickets: doubling itself is free. It
    // adds 3 tickets for a total of 6, and the step from 3 to 6 crosses the goal of 5, so this
    // answer carries the first level's reward.
    EXPECT_EQ(doubled.data,
              (RaffleBuyDoubleResponse{kHourly, 970, 3, 6, TaskLevelReward(E_TaskType::Raffle, 1)}));
    EXPECT_EQ(Double(server, token, kHourly).code, kCodeRaffleAlreadyDoubled);
    EXPECT_EQ(Double(server, token, kDaily).code, kCodeRaffleNothingToDouble);

    ASSERT_EQ(Buy(server, token, kHourly, kCoins, 2).code, 0);
    // The total goes from 6 to 8 with the purchase and to 10 with its doubling, so just the latest
    // purchase is doubled and not everything held.
    EXPECT_EQ(Double(server, token, kHourly).data.ticket_count, 10) << "a new purchase doubles again";
    // This purchase is left undoubled on purpose. When the clock passes its draw, the refusal can
    // then come only from the draw being over, not from an earlier doubling.
    ASSERT_EQ(Buy(server, token, kHourly, kCoins, 1).code, 0);
    SetClock(server, kMonday + 3600 + 100);
    EXPECT_EQ(Double(server, token, kHourly).code, kCodeRaffleNothingToDouble) << "its draw is over";
    EXPECT_EQ(Raffles(server, token).ticker_list[0].count, 0);
}

TEST(Raffle, EachDrawHasOneWinnerAmongEveryPlayersTicketsWhoIsPaidThePrize) {
    TestServer server;
    SetClock(server, kMonday + 100);
    std::vector<std::string> tokens;
    // The players buy 1, 2, 3 and 4 tickets, so the draw has 10 tickets with unequal shares.
    for (int player = 0; player < 4; ++player) {
        std::string device = "device-" + std::to_string(player);
        tokens.push_back(server.Login(device));
        Give(server, server.AccountId(device), 100);
        ASSERT_EQ(Buy(server, tokens.back(), kHourly, kCoins, player + 1).code, 0);
    }
    SetClock(server, kMonday + 3600 + 100);
    int winners = 0;
    std::vector<RaffleWinnerRewardInfo> seen;
    for (const std::string& token : tokens) {
        auto answer = Winner(server, token, kHourly);
        ASSERT_EQ(answer.code, 0) << answer.msg;
        // is_self is 0 or 1, so the sum counts the players who were told that they won.
        winners += answer.data.reward_info.is_self;
        // Nobody had cash before the draw, so the balance in dollars is 1 for the winner and 0 for
        // the others, the same number as is_self.
        EXPECT_EQ(answer.data.current_cash, answer.data.reward_info.is_self) << "the hourly prize is $1";
        EXPECT_EQ(answer.data.reward_info.reward_cash, 1);
        EXPECT_EQ(answer.data.next_info.draw_time, kMonday + 2 * 3600);
        // This is the one field that may differ between players. With it cleared, the results must
        // be equal, which shows that all four were told of the same winner.
        answer.data.reward_info.is_self = 0;
        seen.push_back(answer.data.reward_info);
    }
    EXPECT_EQ(winners, 1);
    for (const RaffleWinnerRewardInfo& result : seen) EXPECT_EQ(result, seen.front());
    auto tx = server.Storage().Begin();
    // Four players asked, yet there is one stored draw and one prize of 100 cents: the later
    // requests found the draw already settled.
    EXPECT_EQ(tx->QueryOne("SELECT COUNT(*) FROM raffle_draws")->Int(0), 1);
    EXPECT_EQ(tx->QueryOne("SELECT SUM(cash_cents) FROM accounts")->Int(0), 100);
    tx.reset();
    ExpectBalancesEqualLedger(server);
}

TEST(Raffle, DrawsThatFellDueTogetherAreEachSettledOnceWhateverWasSettledBefore) {
    TestServer server;
    SetClock(server, kMonday + 100);
    std::string token = server.Login("device-1");
    Give(server, server.AccountId("device-1"), 1000);
    ASSERT_EQ(Buy(server, token, kHourly, kCoins, 1).code, 0);
    ASSERT_EQ(Buy(server, token, kDaily, kCoins, 1).code, 0);
    SetClock(server, kMonday + 3600 + 100);
    ASSERT_EQ(Buy(server, token, kHourly, kCoins, 1).code, 0);  // settles the first hour on the way
    SetClock(server, kMonday + kSecondsPerDay + 100);
    // This ticket belongs to the draw at one hour past midnight. It must not show up among the
    // settled draws below.
    ASSERT_EQ(Buy(server, token, kHourly, kCoins, 1).code, 0);  // the day's first hour, not yet due

    // Opens a transaction of its own on every call and lets it end on return, so each call sees
    // what the requests before it stored.
    auto draws = [&] {
        auto tx = server.Storage().Begin();
        std::vector<std::pair<std::int64_t, std::int64_t>> rows;
        for (const SqlRow& row :
             tx->Query("SELECT type, draw_time FROM raffle_draws ORDER BY draw_time, type"))
            rows.emplace_back(row.Int(0), row.Int(1));
        return rows;
    };
    // The first hourly ticket was for the draw at 1:00 and the second, bought at 1:01:40, for the
    // one at 2:00. The many hours up to midnight had no tickets and leave no row.
    const std::vector<std::pair<std::int64_t, std::int64_t>> settled = {
        {kHourly, kMonday + 3600}, {kHourly, kMonday + 2 * 3600}, {kDaily, kMonday + kSecondsPerDay}};
    // The second round repeats the info request with nothing new due: rows and cash must stay as
    // they are.
    for (int call = 0; call < 2; ++call) {
        SCOPED_TRACE(call);
        Raffles(server, token);
        EXPECT_EQ(draws(), settled);
        auto tx = server.Storage().Begin();
        // In cents: two hourly prizes of $1 and one daily prize of $10, 1200 together.
        EXPECT_EQ(tx->QueryOne("SELECT cash_cents FROM accounts")->Int(0), 100 + 100 + 1000)
            << "the one player wins each";
    }
    ExpectBalancesEqualLedger(server);
}

TEST(Raffle, TheWinnerIsDrawnByTickets) {
    TestServer server;
    SetClock(server, kMonday + 100);
    std::string few = server.Login("device-1");
    std::string many = server.Login("device-2");
    Give(server, server.AccountId("device-1"), 10000);
    Give(server, server.AccountId("device-2"), 10000);
    int manyWins = 0;
    // Twenty draws at 90 tokens each cost the second player 1800, well within the 10000 given.
    const int draws = 20;
    for (int hour = 0; hour < draws; ++hour) {
        SetClock(server, kMonday + hour * 3600 + 100);
        ASSERT_EQ(Buy(server, few, kHourly, kCoins, 1).code, 0);
        ASSERT_EQ(Buy(server, many, kHourly, kCoins, 9).code, 0);
        // Makes this hour's draw due, so that the Winner request settles it and reports it. The
        // next round sets the same time again and buys for the following draw.
        SetClock(server, kMonday + (hour + 1) * 3600 + 100);
        manyWins += Winner(server, many, kHourly).data.reward_info.is_self;
    }
    // The bound leaves room for chance: at nine in ten, fewer than 14 wins in 20 come up about
    // once in 400 runs, while a pick that ignored ticket counts would give about 10.
    EXPECT_GE(manyWins, 14) << "nine tickets in ten win about 18 of 20 draws";
}

TEST(Raffle, UnseenResultsAreListedOnceAndOnlyToPlayersWhoHeldTickets) {
    TestServer server;
    SetClock(server, kMonday + 100);
    std::string holder = server.Login("device-1");
    std::string asker = server.Login("device-2");
    std::string outsider = server.Login("device-3");
    // The first two players share the hourly draw and the holder alone enters the daily one. The
    // third player logs in but never enters, so no result may be listed to it.
    ASSERT_EQ(Buy(server, holder, kHourly, kFree, 0).code, 0);
    ASSERT_EQ(Buy(server, asker, kHourly, kFree, 0).code, 0);
    ASSERT_EQ(Buy(server, holder, kDaily, kFree, 0).code, 0);
    EXPECT_EQ(Winner(server, outsider, kHourly).code, kCodeRaffleNoWinner) << "no draw yet";

    SetClock(server, kMonday + kSecondsPerDay + 100);
    RaffleInfo first = Raffles(server, holder);
    ASSERT_EQ(first.winner_list.size(), 2u);
    EXPECT_EQ(first.winner_list[0].type, kHourly);
    // The holder had all the daily tickets, so this win is certain, while the hourly one above
    // could go either way and only its type is checked.
    EXPECT_EQ(first.winner_list[1], (RaffleWinnerRewardInfo{kDaily, 1, 10, "Tindra_123456", "0"}));
    EXPECT_TRUE(Raffles(server, holder).winner_list.empty()) << "listed once";
    EXPECT_TRUE(Raffles(server, outsider).winner_list.empty());

    // A player that asked about the draw has seen it; the hourly draw it held tickets in was 23 draws ago.
    auto asked = Winner(server, asker, kHourly);
    ASSERT_EQ(asked.code, 0) << asked.msg;
    // The hourly draw had two ticket holders and one winner, so the two flags are opposites: if
    // the holder saw 1, the asker must see 0.
    EXPECT_EQ(asked.data.reward_info.is_self, 1 - first.winner_list[0].is_self);
    EXPECT_TRUE(Raffles(server, asker).winner_list.empty());
    EXPECT_EQ(Winner(server, asker, kHourly).code, kCodeRaffleNoWinner)
        << "the last hourly draw had no tickets";
    EXPECT_EQ(Winner(server, asker, 0).code, kCodeBadFields);
    ExpectBalancesEqualLedger(server);
}

TEST(Raffle, TheWinnerAnswerKeepsTheCentsOfTheCashBalance) {
    TestServer server;
    SetClock(server, kMonday + 100);
    std::string token = server.Login("device-1");
    // 1237 cents plus the hourly prize of 100 make 1337, or 13.37 dollars. An answer in whole
    // dollars would lose the 37 cents.
    Give(server, server.AccountId("device-1"), 0, 1237);
    ASSERT_EQ(Buy(server, token, kHourly, kFree, 0).code, 0);
    SetClock(server, kMonday + 3600 + 100);
    auto answer = Winner(server, token, kHourly);
    ASSERT_EQ(answer.code, 0) << answer.msg;
    EXPECT_EQ(answer.data.reward_info.is_self, 1) << "the only player holds every ticket";
    EXPECT_FLOAT_EQ(answer.data.current_cash, 13.37f);
}

TEST(Raffle, TheInfoThatListsAWonDrawCarriesTheBalanceWithItsPrize) {
    TestServer server;
    SetClock(server, kMonday + 100);
    std::string token = server.Login("device-1");
    ASSERT_EQ(Buy(server, token, kHourly, kFree, 0).code, 0);
    SetClock(server, kMonday + 3600 + 100);
    // Posted directly because Raffles passes on just the raffle part, and this test needs the
    // balance from the same answer.
    auto info = server.Post<InfoResponse>("/v1/info", InfoRequest{}, token);
    ASSERT_EQ(info.code, 0) << info.msg;
    ASSERT_EQ(info.data.ticket_info.winner_list.size(), 1u);
    EXPECT_EQ(info.data.ticket_info.winner_list[0].is_self, 1);
    EXPECT_FLOAT_EQ(info.data.user_info.cash, 1.0f) << "the draw was settled and paid in this request";
}

}  // namespace
}  // namespace tindra::server::testing
