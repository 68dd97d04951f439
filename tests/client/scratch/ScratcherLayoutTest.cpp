/*
 * Checks a scratch card from layout to pictures: which cells LayOutCard fills, how prizes are
 * written, how symbols are drawn without repeats, when Init reports too few icons, and which
 * background numbers and picture keys come out. ScratcherResultCreater::Instance() and
 * ScratcherUtils::remoteCount are shared across the process, so what one test leaves there is
 * still there for the next. A draw counts as remembered once AddToChache has been called for it,
 * and CheckRepeat then reports it.
 */
#include <gtest/gtest.h>
#include <set>

#include "client/core/Utility.h"
#include "client/scratch/ScratcherConsts.h"
#include "client/scratch/ScratcherLayout.h"
#include "client/scratch/ScratcherResultCreater.h"
#include "client/scratch/ScratcherUtils.h"
#include "client/state/ScratcherConfig.h"
#include "tests/support/LogCapture.h"

namespace tindra {
namespace {

using T = E_ScratcherAwardType;

const std::vector<ScratcherIcon> kThemes = {{"A", 5}, {"B", 5}, {"C", 5}};

int CountOf(const std::vector<ScratcherItemData>& cells, T type) {
    return static_cast<int>(
        std::count_if(cells.begin(), cells.end(), [type](const auto& c) { return c.awardType == type; }));
}

TEST(ScratcherLayout, TheCellsHoldTheLuckySymbolThePrizesAndDecoysAndTheRewardsBeyondTheGridAreDropped) {
    struct Case {
        int match;
        std::size_t rewards;
        int lucky, prize, decoy;
    };
    // With 3 matches and 2 rewards the nine cells split 3 + 2 + 4. Twelve matches are cut to 9,
    // which leaves no room, so both rewards are dropped. With no match and one reward, 8 decoys
    // fill the rest.
    for (Case c : {Case{3, 2, 3, 2, 4}, Case{12, 2, 9, 0, 0}, Case{0, 1, 0, 1, 8}}) {
        ScratcherResult result;
        result.coverMatchCount = c.match;
        result.luckyIconTheme = "A";
        result.luckyIconIndex = 1;
        for (std::size_t i = 0; i < c.rewards; ++i) result.rewardList.push_back({20, 0});
        auto cells = LayOutCard(result, 9, ScratcherResultCreater::Instance());
        ASSERT_EQ(cells.size(), 9u);
        EXPECT_EQ(CountOf(cells, T::Lucky), c.lucky) << c.match;
        EXPECT_EQ(CountOf(cells, T::Coin), c.prize) << c.match;
        EXPECT_EQ(CountOf(cells, T::Normal), c.decoy) << c.match;
    }
}

TEST(ScratcherLayout, PrizeTextsAndCoverDecorations) {
    // Coin prizes get a label line and a whole number, cash gets two decimals and no label.
    EXPECT_EQ(PrizeText({{}, T::Coin, 20}), "Tokens\n+20");
    EXPECT_EQ(PrizeText({{}, T::Cash, 0.5f}), "+0.50");
    // The steps include their lower bound: 99.99 is still 0, 100 to 9999 give 1, and 10000 starts
    // 2.
    EXPECT_EQ(CoverDecoration(99.99f), 0);
    EXPECT_EQ(CoverDecoration(100), 1);
    EXPECT_EQ(CoverDecoration(9999), 1);
    EXPECT_EQ(CoverDecoration(10000), 2);
    EXPECT_EQ(Utility::GetNumberWithDot(1500, false), "1,500");
    EXPECT_EQ(Utility::GetNumberWithDot(0.5f, false), "0.50");
}

TEST(ScratcherResultCreater, EveryThemeAndEveryIconIsDrawnAndNoSymbolRepeatsWithinThreeAnswers) {
    ScratcherResultCreater& creater = ScratcherResultCreater::Instance();
    std::set<std::pair<std::string, int>> seen;
    // 200 answers of 3 cards make 600 draws over 15 symbols, enough that an evenly drawn symbol is
    // practically certain to turn up.
    for (int answer = 0; answer < 200; ++answer) {
        creater.ClearFirstCache();
        for (int card = 0; card < 3; ++card) {
            ItemViewData drawn = creater.RandomThemeIcon(kThemes);
            ASSERT_GE(drawn.index, 1);
            ASSERT_LE(drawn.index, 5);
            // Has to come before AddToChache, because once remembered the symbol would count as a
            // repeat of itself.
            EXPECT_FALSE(creater.CheckRepeat(drawn.theme, drawn.index));
            creater.AddToChache(drawn.theme, drawn.index);
            seen.insert({drawn.theme, drawn.index});
        }
    }
    EXPECT_EQ(seen.size(), 15u) << "themes A, B and C, icons 1 to 5";
}

TEST(ScratcherResultCreater, OneThemeOfThreeIconsAcceptsARepeatWithAWarningOnceAllAreRemembered) {
    engine::testing::LogCapture logs;
    ScratcherResultCreater& creater = ScratcherResultCreater::Instance();
    const std::vector<ScratcherIcon> one = {{"A", 3}};
    creater.ClearFirstCache();
    for (int i = 0; i < 3; ++i) {
        ItemViewData drawn = creater.RandomThemeIcon(one);
        creater.AddToChache(drawn.theme, drawn.index);
    }
    // All three icons are remembered by now, so a fourth draw can only repeat one. It must still
    // return a symbol, at the price of one warning.
    ItemViewData repeat = creater.RandomThemeIcon(one);
    EXPECT_TRUE(creater.CheckRepeat(repeat.theme, repeat.index));
    EXPECT_EQ(logs.Count(engine::LogType::Warning, "too few to avoid a repeat"), 1);
}

TEST(ScratcherConfig, ThemesTooSmallForTheSymbolMemoryAreAnErrorAtPreloadAndTheShippedOnesAreNot) {
    struct Case {
        std::vector<ScratcherIcon> icons;
        int errors;
    };
    // The limit applies to the icons of all themes together: 13 + 13 = 26 is an error, 14 + 13 =
    // 27 is not, and four themes of 12 give 48.
    for (const Case& c :
         {Case{{{"A", 3}}, 1}, Case{{{"A", 13}, {"B", 13}}, 1}, Case{{{"A", 14}, {"B", 13}}, 0},
          Case{{{"fruit", 12}, {"animals", 12}, {"gems", 12}, {"sweets", 12}}, 0}}) {
        engine::testing::LogCapture logs;
        ScratcherConfig config;
        config.icons = c.icons;
        config.Init();
        EXPECT_EQ(logs.Count(engine::LogType::Error, "fewer than the 27"), c.errors) << c.icons.size();
    }
}

}  // namespace
}  // namespace tindra

namespace tindra {
namespace {

TEST(ScratcherUtils, WithThreeDownloadedBackgroundsEveryNumberFromOneToThirteenIsDrawn) {
    ScratcherUtils::remoteCount = 3;
    std::set<int> drawn;
    for (int i = 0; i < 2000; ++i) drawn.insert(ScratcherUtils::NextBackgroundNumber());
    // Reset before the checks, since the static count would otherwise widen the range for later
    // tests.
    ScratcherUtils::remoteCount = 0;
    // Thirteen distinct whole numbers with 1 as the smallest and 13 as the largest leave no gap
    // between them.
    EXPECT_EQ(drawn.size(), 13u);
    EXPECT_EQ(*drawn.begin(), 1);
    EXPECT_EQ(*drawn.rbegin(), 13);
}

TEST(ScratcherConsts, PictureKeys) {
    EXPECT_EQ(ScratcherConsts::IconKey("fruit", 3, true),
              "Assets/AddressableResources/Textures/ScratherTextures/Icons/fruit/3_gray.png");
    EXPECT_EQ(ScratcherConsts::IconKey("fruit", 3, false),
              "Assets/AddressableResources/Textures/ScratherTextures/Icons/fruit/3.png");
    EXPECT_EQ(ScratcherConsts::BackgroundKey(11),
              "Assets/AddressableResources/Textures/ScratherTextures/BG/11.jpg");
}

}  // namespace
}  // namespace tindra
