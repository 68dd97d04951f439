/*
 * Draws 5000 scratch cards and recomputes each payout from the card's own cells and cover, so that
 * the amounts credited can't drift from the amounts shown.
 */
#include <gtest/gtest.h>

#include "server/account/Cash.h"
#include "server/core/ServerRandom.h"
#include "server/scratch/ScratchPrizeTable.h"

namespace tindra::server {
namespace {

TEST(ScratchPrizeTable, EveryCardPaysItsCellsAndItsCoverOnlyWhenTheLuckySymbolsMatch) {
    ServerRandom random(7);
    int won = 0;
    int withCash = 0;
    for (int draw = 0; draw < 5000; ++draw) {
        DrawnCard drawn = DrawScratchCard(random);
        const ScratchProtocol::CardInfo& card = drawn.card;
        const ScratchProtocol::CoverInfo& cover = card.cover_info;
        const ScratchProtocol::ScratchResult& result = card.result;
        ASSERT_GE(cover.need_match_count, 3);
        ASSERT_LE(cover.need_match_count, 5);
        ASSERT_TRUE(cover.reward_type == 0 || cover.reward_type == 1);
        // The win flag and the match count must agree in both directions: with 4 matches needed, 3
        // is a loss and 4 is a win.
        ASSERT_EQ(result.win_cover_reward == 1, result.cover_match_count == cover.need_match_count);
        ASSERT_LE(result.cover_match_count, cover.need_match_count);
        ASSERT_GE(result.reward_list.size(), 1u);
        ASSERT_LE(result.reward_list.size(), 2u);

        // The totals are kept in whole coins and whole cents, with type 1 rewards converted by
        // CashCents. The cover is added after the cells, and only on a win.
        std::int64_t coins = 0;
        std::int64_t cents = 0;
        for (const ScratchProtocol::ScratchReward& cell : result.reward_list) {
            (cell.reward_type == 1 ? cents : coins) +=
                cell.reward_type == 1 ? CashCents(cell.reward) : static_cast<std::int64_t>(cell.reward);
        }
        if (result.win_cover_reward == 1) {
            (cover.reward_type == 1 ? cents : coins) +=
                cover.reward_type == 1 ? CashCents(cover.reward) : static_cast<std::int64_t>(cover.reward);
            ++won;
        }
        ASSERT_EQ(drawn.coins, coins);
        ASSERT_EQ(drawn.cents, cents);
        ASSERT_EQ(result.coin_reward, coins);
        ASSERT_EQ(CashCents(result.cash_reward), cents);
        if (cents > 0) ++withCash;
    }
    EXPECT_GT(won, 0);
    // Out of 5000 draws this caps cover wins below 10 percent, while the next check wants cash on
    // more than 10 percent.
    EXPECT_LT(won, 500) << "covers are rare wins";
    EXPECT_GT(withCash, 500);
}

}  // namespace
}  // namespace tindra::server
