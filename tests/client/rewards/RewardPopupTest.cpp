/*
 * Follows the reward popup from its opening to the last particle and checks that the shown
 * balances rise by the expected totals. A table of cases covers the layouts, and each case names
 * both the reward items and the outcome. Separate tests cover the back key during closing, the
 * scratched-card count, and the count-up arithmetic. Clicking buttonRecive starts a sequence over
 * many frames, so tests wait for the popup to vanish and then step further before reading
 * balances.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "client/rewards/RewardCollection.h"
#include "client/rewards/RewardMultiple.h"
#include "client/state/LocalStorage.h"
#include "engine/input/InputEvent.h"
#include "tests/client/rewards/RewardPopupFixture.h"

namespace tindra::testing {
namespace {

using Type = E_RewardType;

// The three ways the popup lays out its rewards: one money block, one bag block, or up to three
// rows.
enum class Layout { Money, Bag, List };

struct PopupCase {
    const char* name;
    std::vector<RewardItem> items;
    E_InterSource source;
    bool single;  // through Show(item)
    Layout layout;
    std::vector<std::string> texts;  // the block's text, or the shown rows' texts in order
    bool multiplier;
    // The expected rise in cash, coins and cards after closing. These are not sums over items:
    // what doesn't get a row is not counted.
    float cash;
    int coin;
    int cards;
};

class RewardPopupTable : public RewardPopupFixture, public ::testing::WithParamInterface<PopupCase> {};

TEST_P(RewardPopupTable, ShowsTheRewardsAndClosingRaisesTheShownBalancesByExactlyTheTotals) {
    const PopupCase& c = GetParam();
    LocalStorage::SetRateDontShow(true);  // the rating prompt has its own tests
    Open(c.items, c.source, c.single);

    // Used by the two single-reward layouts; the list layout reads its rows instead.
    const std::string block =
        c.layout == Layout::Money ? "main/rewardsContainer/moneyReward" : "main/rewardsContainer/bagReward";
    if (c.layout == Layout::List) {
        EXPECT_TRUE(Shown("main/titleList"));
        for (std::size_t i = 0; i < 3; ++i) {
            const std::string row = "main/rewardsContainer/rewardList/row" + std::to_string(i);
            // Checks all three rows, so a row without an expected text must be hidden.
            EXPECT_EQ(Shown(row), i < c.texts.size()) << row;
            if (i < c.texts.size()) {
                EXPECT_EQ(Text(row + "/Text"), c.texts[i]);
            }
        }
    } else {
        EXPECT_TRUE(Shown("main/titleSingle"));
        EXPECT_TRUE(Shown(block));
        EXPECT_EQ(Text(block + "/Text"), c.texts.front());
    }
    EXPECT_EQ(Shown("main/m_CashObj"), c.cash > 0);
    EXPECT_EQ(Shown("main/mutiple"), c.multiplier);

    std::vector<std::string> order;
    auto cashSeen =
        PlayerData::Instance().ViewCash().Subscribe([&](const float&) { order.push_back("cash"); });
    auto coinSeen = PlayerData::Instance().ViewCoin().Subscribe([&](const int&) { order.push_back("coin"); });
    // Drops anything recorded while subscribing, so the order holds just the changes made by
    // closing.
    order.clear();
    game.Click(std::string(kRewardPopup) + "/main/buttonRecive");
    if (c.cash > 0) {
        // Waits for the first particle, then expects the whole burst of 30 to 39 to be in the air
        // at once.
        ASSERT_TRUE(game.RunUntil([] { return Flights("CashCollect") > 0; }, 30));
        EXPECT_GE(Flights("CashCollect"), 30);
        EXPECT_LE(Flights("CashCollect"), 39);
    }
    // Cards are reported by a single event with the full number; without cards no event may come.
    ASSERT_TRUE(
        game.RunUntil([&] { return PopupGone() && cardEvents.size() == (c.cards > 0 ? 1u : 0u); }, 1200));
    // The popup can be gone while late particles are still landing, so four more seconds pass
    // before the balances are read.
    game.Step(240);
    EXPECT_FLOAT_EQ(PlayerData::Instance().ViewCash().Value(), 1.25f + c.cash);
    EXPECT_EQ(PlayerData::Instance().ViewCoin().Value(), 100 + c.coin);
    if (c.cards > 0) {
        EXPECT_EQ(cardEvents, std::vector<int>{c.cards});
    }
    // Cash must begin first and coins must finish last, whatever order the items came in.
    // MoreThanRows lists a coin item before the cash one.
    if (c.cash > 0 && c.coin > 0) {
        ASSERT_FALSE(order.empty());
        EXPECT_EQ(order.front(), "cash");
        EXPECT_EQ(order.back(), "coin");
    }
    EXPECT_EQ(Flights("CashCollect") + Flights("CoinCollect"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rewards, RewardPopupTable,
    ::testing::Values(PopupCase{"CardCash",
                                {{0.1f, Type::Cash}},
                                E_InterSource::cardReward,
                                false,
                                Layout::Money,
                                {"+ 0.10"},
                                true,
                                0.1f,
                                0,
                                0},
                      PopupCase{"CashAndCoin",
                                {{0.05f, Type::Cash}, {20, Type::Coin}},
                                E_InterSource::signReward,
                                false,
                                Layout::List,
                                {"+ 0.05", "+ 20"},
                                false,
                                0.05f,
                                20,
                                0},
                      PopupCase{"Cards",
                                {{10, Type::ScratchCard}},
                                E_InterSource::taskReward,
                                true,
                                Layout::Bag,
                                {"X 10"},
                                false,
                                0,
                                0,
                                10},
                      PopupCase{"WheelCash",
                                {{0.3f, Type::Cash}},
                                E_InterSource::wheelReward,
                                false,
                                Layout::Money,
                                {"+ 0.30"},
                                false,
                                0.3f,
                                0,
                                0},
                      PopupCase{"FreeSpin",
                                {{1, Type::FreeSpin}},
                                E_InterSource::wheelReward,
                                true,
                                Layout::Bag,
                                {"X 1"},
                                false,
                                0,
                                0,
                                0},
                      PopupCase{
                          "MoreThanRows",
                          {{5, Type::Coin}, {0.02f, Type::Cash}, {2, Type::ScratchCard}, {1000, Type::Coin}},
                          E_InterSource::taskReward,
                          false,
                          Layout::List,
                          {"+ 5", "+ 0.02", "X 2"},
                          false,
                          0.02f,
                          5,
                          2}),
    [](const auto& info) { return std::string(info.param.name); });

// The two key presses land in the middle of the closing sequence. They must neither launch more
// particles nor pay twice: 1.25 + 0.05 gives 1.30, and 100 + 20 gives 120.
TEST_F(RewardPopupFixture, TheBackKeyTwiceDuringTheClosingSequenceCollectsOnce) {
    LocalStorage::SetRateDontShow(true);
    Open({{0.05f, Type::Cash}, {20, Type::Coin}}, E_InterSource::signReward);
    game.Click(std::string(kRewardPopup) + "/main/buttonRecive");
    ASSERT_TRUE(game.RunUntil([] { return Flights("CashCollect") > 0; }, 30));
    const int flights = Flights("CashCollect");
    game.PressKey(engine::KeyEvent::Key::Back);
    game.PressKey(engine::KeyEvent::Key::Back);
    EXPECT_EQ(Flights("CashCollect"), flights);
    ASSERT_TRUE(game.RunUntil([] { return PopupGone(); }, 1200));
    game.Step(240);
    EXPECT_FLOAT_EQ(PlayerData::Instance().ViewCash().Value(), 1.30f);
    EXPECT_EQ(PlayerData::Instance().ViewCoin().Value(), 120);
}

TEST_F(RewardPopupFixture, ACardRewardCountsTowardsTheInterstitialRuleAndAWheelRewardDoesNot) {
    LocalStorage::SetRateDontShow(true);
    LocalStorage::SetTotalScratchedCard(1);  // the multiplier would need a video; it is simply not used
    Open({{20, Type::Coin}}, E_InterSource::cardReward);
    game.Click(std::string(kRewardPopup) + "/main/buttonRecive");
    ASSERT_TRUE(game.RunUntil([] { return PopupGone(); }, 1200));
    game.Step(10);
    // The count goes from 1 to 2 for the card reward and stays at 2 after the same coins come from
    // the wheel.
    EXPECT_EQ(LocalStorage::TotalScratchedCard(), 2);
    Open({{20, Type::Coin}}, E_InterSource::wheelReward);
    game.Click(std::string(kRewardPopup) + "/main/buttonRecive");
    ASSERT_TRUE(game.RunUntil([] { return PopupGone(); }, 1200));
    game.Step(10);
    EXPECT_EQ(LocalStorage::TotalScratchedCard(), 2);
}

TEST(RewardCountUp, AddsExactlyTheTotalHoweverTheStepsFall) {
    for (double total : {0.1, 0.05, 7.77, 123.0}) {
        RewardCollection::CountUp up(total, false);
        double added = 0;
        // Step takes the progress so far and returns the amount to add now. Uneven jumps and
        // repeated values, such as 0.2 and 1.0 twice, must still sum to the total.
        for (double p : {0.013, 0.2, 0.2, 0.57, 0.99, 1.0, 1.0}) added += up.Step(p);
        EXPECT_DOUBLE_EQ(added, total);
    }
    RewardCollection::CountUp coins(20, true);
    double added = 0;
    // A third of the way through 20 coins is 6.6, so whatever one step holds back must come out in
    // a later one for the sum to be exactly 20.
    for (double p : {0.01, 0.33, 0.5, 0.51, 0.97, 1.0}) added += coins.Step(p);
    EXPECT_EQ(added, 20);
}

}  // namespace
}  // namespace tindra::testing
