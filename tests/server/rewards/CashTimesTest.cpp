/*
 * Checks the offer to multiply the cash of the last finished scratch card. A test finishes cards
 * until one of the wanted kind comes up, asks for the multiplier and compares balance and ledger
 * with what the card had already paid. The fixture gives each test its own server and player, and
 * closes it with a check of the balances against the ledger.
 */
#include <cmath>
#include <gtest/gtest.h>

#include "client/rewards/CashTimesProtocol.h"
#include "server/account/Cash.h"
#include "server/core/EnvelopeCodes.h"
#include "server/rewards/CashTimesTable.h"
#include "server/rewards/RewardCodes.h"
#include "tests/server/scratch/ScratchPlayer.h"

namespace tindra::server::testing {
namespace {

using Mode = E_ScratchDataUpdateMode;

class CashTimes : public ::testing::Test {
protected:
    // Fixes the time at ten hours into the day, far from midnight, and deals the first cards so
    // that tests have something to finish.
    void SetUp() override {
        SetServerClock(server, kNewYear + 10 * 3600);
        player.Act(Mode::Get);
    }
    void TearDown() override { ExpectBalancesEqualLedger(server); }

    protocol::ServerResponse<CashTimesResponse> Multiply(std::int32_t source = 0) {
        return server.Post<CashTimesResponse>("/v1/times/cash", CashTimesRequest{source}, player.Token());
    }

    // Finishes cards until one pays cash (or, with `withCash` false, one that pays none); its cents.
    std::int64_t FinishCardWithCash(bool withCash) {
        // The front card is the one that the next Finish uses, so its cash is read before
        // finishing it. Ten rounds cover a full batch; an empty list means that the batch ran out,
        // which fails the test and returns 0.
        for (int card = 0; card < 10; ++card) {
            auto dealt = player.Act(Mode::Get).data.card_list;
            if (dealt.empty()) break;
            const std::int64_t cents = CashCents(dealt.front().result.cash_reward);
            player.FinishCards(1);
            if ((cents > 0) == withCash) return cents;
        }
        ADD_FAILURE() << "no such card in the batch";
        return 0;
    }

    TestServer server;
    // Declared after the server because it is built from it, and members are constructed in this
    // order.
    ScratchPlayer player{server, "device-1"};
};

TEST_F(CashTimes, InfoCarriesTheMultiplierTableWithItsShowWeights) {
    auto info =
        server.Post<LoginProtocol::InfoResponse>("/v1/info", LoginProtocol::InfoRequest{}, player.Token());
    ASSERT_EQ(info.code, 0);
    EXPECT_EQ(info.data.cash_times_info, CashTimesInfo());
    EXPECT_EQ(info.data.cash_times_info.times_list.size(), CashTimesTable().size());
}

TEST_F(CashTimes, TheLastFinishedCardsCashIsMultipliedOnceByAValueFromTheTable) {
    const std::int64_t cents = FinishCardWithCash(true);
    const Balance before = player.Balances();

    auto multiplied = Multiply();
    ASSERT_EQ(multiplied.code, 0) << multiplied.msg;
    bool inTable = false;
    for (const CashTimesEntry& entry : CashTimesTable())
        inTable |= entry.shown.times == multiplied.data.times;
    EXPECT_TRUE(inTable) << multiplied.data.times;
    // Rounded to whole cents, with halves going up: 25 cents times 1.5 is 37.5 and pays 38.
    const std::int64_t reward = std::llround(static_cast<double>(cents) * multiplied.data.times);
    EXPECT_EQ(multiplied.data.reward_cash, CashDollars(reward));
    // Only the difference is added. For a card of 25 cents multiplied to 38, the balance grows by
    // 13.
    EXPECT_EQ(player.Balances(), (Balance{before.coins, before.cashCents + reward - cents}))
        << "the card's own cash was paid by its Finish";
    EXPECT_EQ(multiplied.data.current_cash, CashDollars(player.Balances().cashCents));

    // An equal row count later shows that the repeated request wrote nothing to the ledger.
    const std::int64_t rows = player.LedgerRows();
    auto again = Multiply();
    EXPECT_EQ(again.code, 0);
    EXPECT_EQ(again.data, multiplied.data) << "a resent request gets the same pick";
    EXPECT_EQ(player.LedgerRows(), rows);

    // The next card with cash can be multiplied in its turn.
    FinishCardWithCash(true);
    const Balance next = player.Balances();
    ASSERT_EQ(Multiply().code, 0);
    EXPECT_GT(player.Balances().cashCents, next.cashCents);
}

TEST_F(CashTimes, NothingIsMultipliedWithoutAFinishedCardWithCashOrForAnotherSource) {
    EXPECT_EQ(Multiply().code, kCodeNothingToMultiply) << "no card finished yet";
    FinishCardWithCash(true);
    EXPECT_EQ(Multiply(1).code, kCodeBadFields);
    // A card without cash takes the place of the earlier cash card as the last one, so the offer
    // on that earlier card is gone even though it was never used.
    FinishCardWithCash(false);
    const Balance before = player.Balances();
    EXPECT_EQ(Multiply().code, kCodeNothingToMultiply) << "the last card paid no cash";
    EXPECT_EQ(player.Balances(), before);
}

}  // namespace
}  // namespace tindra::server::testing
