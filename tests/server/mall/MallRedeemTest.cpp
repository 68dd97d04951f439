/*
 * Drives the mall's redeem routes through a new TestServer in each test and checks what a
 * redemption does to tokens, daily stock and the player's records. A test joins a player, gives it
 * tokens, redeems by reward id and then reads catalogue, balance or records back, which is how a
 * refusal is shown to leave no trace. Stock and gift cards depend on time, so those tests move the
 * server's clock instead of waiting.
 */
#include <gtest/gtest.h>
#include <vector>

#include "client/mall/MallProtocol.h"
#include "protocol/ServerResponse.h"
#include "server/core/EnvelopeCodes.h"
#include "server/mall/MallCodes.h"
#include "server/mall/MallRecords.h"
#include "tests/server/community/Players.h"
#include "tests/server/support/Balances.h"

namespace tindra::server::testing {
namespace {

// A failed answer is recorded with EXPECT, since ASSERT can't be used in a function that returns a
// value. The caller still gets the list, possibly empty, so it must check the size before indexing
// where that is in doubt.
std::vector<MallRewardInfo> Catalogue(TestServer& server, const Player& player) {
    auto list = server.Post<std::vector<MallRewardInfo>>("/v1/redeem/reward/list",
                                                         MallRewardListRequest{"US"}, player.token);
    EXPECT_EQ(list.code, 0) << list.msg;
    return list.data;
}

// Returns the whole answer unchecked, because several callers expect a refusal and compare its
// code.
protocol::ServerResponse<MallRewardRedeemInfo> Redeem(TestServer& server, const Player& player,
                                                      std::int32_t rewardId) {
    return server.Post<MallRewardRedeemInfo>("/v1/redeem/reward", MallRewardRedeemRequest{rewardId},
                                             player.token);
}

std::vector<MallRewardRedeemHistoryInfo> RewardRecords(TestServer& server, const Player& player) {
    auto records = server.Post<std::vector<MallRewardRedeemHistoryInfo>>(
        "/v1/redeem/reward/record", protocol::EmptyResponse{}, player.token);
    EXPECT_EQ(records.code, 0) << records.msg;
    return records.data;
}

TEST(MallRedeem, TheCatalogueListsTheSeededRewardsWithTodaysStockAndTheCashMinimum) {
    TestServer server;
    Player player = Join(server, "device-1");
    std::vector<MallRewardInfo> catalogue = Catalogue(server, player);
    ASSERT_EQ(catalogue.size(), 6u);
    // The description is copied from the answer itself, so this comparison can't fail on it; the
    // loop below checks that it is not empty.
    EXPECT_EQ(catalogue[0],
              (MallRewardInfo{1, "$5 Amazon Gift Card", 5, 0, 500000, catalogue[0].describe, "", 0, 20}));
    std::vector<std::int32_t> types;
    for (const MallRewardInfo& reward : catalogue) {
        types.push_back(reward.type);
        EXPECT_FALSE(reward.describe.empty()) << reward.name;
        EXPECT_GT(reward.inventory, 0) << reward.name;
    }
    EXPECT_EQ(types, (std::vector<std::int32_t>{0, 0, 1, 1, 2, 2}));

    auto cash = server.Post<std::vector<MallCashInfo>>("/v1/redeem/cash/list", MallCashListRequest{"US"},
                                                       player.token);
    ASSERT_EQ(cash.code, 0);
    EXPECT_EQ(cash.data, (std::vector<MallCashInfo>{{"PayPal", "", 10}}));
}

TEST(MallRedeem, RedeemingTakesThePriceAndOneItemWhileTooFewTokensOrAnUnknownRewardChangeNothing) {
    TestServer server;
    Player player = Join(server, "device-1");
    // One token short of the price of 500000, so the refusal tests the exact boundary.
    Give(server, player.id, 499999);
    EXPECT_EQ(Redeem(server, player, 999).code, kCodeUnknownReward);
    EXPECT_EQ(Redeem(server, player, kAmazon5).code, kCodeNotEnoughTokens);
    EXPECT_EQ(BalanceOf(server, player.id).coins, 499999);
    EXPECT_TRUE(RewardRecords(server, player).empty());

    // Brings the balance to exactly 500000: a balance equal to the price must be enough, and it
    // ends at 0.
    Give(server, player.id, 1);
    auto redeemed = Redeem(server, player, kAmazon5);
    ASSERT_EQ(redeemed.code, 0) << redeemed.msg;
    EXPECT_EQ(redeemed.data, (MallRewardRedeemInfo{0, 0, 19, ""}));
    EXPECT_EQ(Catalogue(server, player)[0].inventory, 19);
    EXPECT_EQ(BalanceOf(server, player.id).coins, 0);
    ExpectBalancesEqualLedger(server);
}

TEST(MallRedeem, ARewardOutOfStockAnswers1002UntilTheStockRefillsAtMidnight) {
    TestServer server;
    AdvanceToNextDay(server, 3600);
    Player first = Join(server, "first");
    Player second = Join(server, "second");
    Give(server, first.id, 1000000);
    Give(server, second.id, 1000000);
    {
        auto tx = server.Storage().Begin();
        // With a daily stock of one, the first player's redemption empties it for everybody.
        tx->Execute("UPDATE mall_rewards SET daily_stock = 1 WHERE id = ?", {kAmazon5});
        tx->Commit();
    }
    ASSERT_EQ(Redeem(server, first, kAmazon5).code, 0);
    EXPECT_EQ(Catalogue(server, second)[0].inventory, 0);
    EXPECT_EQ(Redeem(server, second, kAmazon5).code, kCodeOutOfStock);
    EXPECT_EQ(BalanceOf(server, second.id).coins, 1000000);
    EXPECT_TRUE(RewardRecords(server, second).empty());

    AdvanceToNextDay(server);
    // The refill goes back to the changed daily stock of 1, not to the seeded 20.
    EXPECT_EQ(Catalogue(server, second)[0].inventory, 1);
    EXPECT_EQ(Redeem(server, second, kAmazon5).code, 0);
    ExpectBalancesEqualLedger(server);
}

TEST(MallRedeem, AGiftCardStaysUnderReviewForSevenDaysAndThenCarriesItsClaimCode) {
    TestServer server;
    AdvanceToNextDay(server, 3600);
    Player player = Join(server, "device-1");
    // Enough for both rewards: the gift card takes 500000 and leaves 100000 for the other one.
    Give(server, player.id, 600000);
    ASSERT_EQ(Redeem(server, player, kPayPal1).code, 0);
    ASSERT_EQ(Redeem(server, player, kAmazon5).code, 0);
    std::int64_t redeemed = server.Server().Clock().Now();

    std::vector<MallRewardRedeemHistoryInfo> records = RewardRecords(server, player);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].name, "$5 Amazon Gift Card") << "newest first";
    EXPECT_EQ(records[0].redeem_status, kGiftCardUnderReview);
    EXPECT_TRUE(records[0].key.empty());
    EXPECT_EQ(records[1].type, 2);
    EXPECT_EQ(records[1].redeem_cash_status, kPayoutWaitingForDetails);

    // Stops 60 seconds before the review ends; the 120 seconds added next land 60 seconds after
    // it. The margins keep the test off the exact second.
    server.Server().Clock().Advance(kGiftCardReviewSeconds - 60);
    EXPECT_EQ(RewardRecords(server, player)[0].redeem_status, kGiftCardUnderReview);
    server.Server().Clock().Advance(120);
    MallRewardRedeemHistoryInfo issued = RewardRecords(server, player)[0];
    EXPECT_EQ(issued.redeem_status, kGiftCardIssued);
    EXPECT_EQ(issued.key.size(), 19u);
    EXPECT_EQ(issued.redeem_cash_success_date, DateText(redeemed + kGiftCardReviewSeconds));
    // Reading the records again must not make a new claim code.
    EXPECT_EQ(RewardRecords(server, player)[0].key, issued.key) << "the code is issued once";
}

}  // namespace
}  // namespace tindra::server::testing
