/*
 * Checks the texts of the spin rules and the titles on the wheel, with plain slot lists as input
 * and neither scene nor server. The same list feeds the free spin phrase, the full sentence and
 * the table rows, which are compared in full. The last test covers the conversion from server
 * slots to wheel titles and types.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "client/spin/SpinRules.h"
#include "client/spin/UISpinWheelInfo.h"

namespace tindra {
namespace {

// Each slot is an amount, a kind (0 tokens, 1 cash, 2 free spins) and a rate as text. The kinds
// are mixed and the amounts unsorted, so the tests notice when grouping or sorting is lost.
const std::vector<WheelGridInfo> kServerSlots = {{100, 0, "24"}, {0.1f, 1, "15"}, {1, 2, "10"},
                                                 {500, 0, "12"}, {0.5f, 1, "6"},  {2, 2, "5"},
                                                 {50, 0, "26"},  {1, 1, "2"}};

TEST(SpinRules, RomanNumeralsAreBuiltGreedilyInTheSubtractiveForm) {
    // The largest value that still fits is taken each time, with pairs such as CM among the
    // values: 1994 is M, CM, XC, IV.
    const std::vector<std::pair<int, std::string>> cases = {
        {1, "I"},   {4, "IV"},   {9, "IX"},         {14, "XIV"},        {40, "XL"},
        {90, "XC"}, {400, "CD"}, {1994, "MCMXCIV"}, {3999, "MMMCMXCIX"}};
    for (const auto& [number, roman] : cases) EXPECT_EQ(SpinRules::ToRoman(number), roman) << number;
}

TEST(SpinRules, TheSentenceNamesTheRangesAndNumbersTheFreeSpinsSmallestFirst) {
    EXPECT_EQ(SpinRules::FreeSpinPhrase(kServerSlots), "(I) +1 Free Spin, (II) +2 Free Spin. ");
    // The ranges run from the smallest to the largest amount of a kind: 100, 500 and 50 give "50 -
    // 500". Cash shows two decimals unless it is whole, hence "0.10 - 1". The price of 200 is the
    // second argument.
    EXPECT_EQ(
        SpinRules::RuleInfo(kServerSlots, 200),
        "Players can either (1) watch an advertisement video or (2) cost 200 tokens to spin the wheel once. "
        "Rewards are (1) 50 - 500 tokens, (2) 0.10 - 1 cash and (3) Free Spin. Free Spin including (I) +1 "
        "Free "
        "Spin, (II) +2 Free Spin. The odds of winning a Prize and a description of each Prize is as "
        "follows:");
}

TEST(SpinRules, AKindTheServerSendsNoSlotOfIsLeftOutOfTheSentence) {
    // Without cash the numbering closes up and Free Spin becomes (2). A single token slot still
    // prints as a range, "100 - 100".
    const std::vector<WheelGridInfo> noCash = {{100, 0, "50"}, {1, 2, "50"}};
    EXPECT_EQ(
        SpinRules::RuleInfo(noCash, 200),
        "Players can either (1) watch an advertisement video or (2) cost 200 tokens to spin the wheel once. "
        "Rewards are (1) 100 - 100 tokens and (2) Free Spin. Free Spin including (I) +1 Free Spin. The odds "
        "of "
        "winning a Prize and a description of each Prize is as follows:");
}

TEST(SpinRules, RowsRunCashThenTokensThenFreeSpinsEachLargestFirstWithTheRateAsSent) {
    // The groups do not follow the kind numbers: cash, kind 1, comes before tokens, kind 0. The
    // rate column is the server's text, unchanged.
    const std::vector<SpinRuleRow> expected = {
        {"Cash", "1", "2"},      {"Cash", "0.50", "6"},  {"Cash", "0.10", "15"},   {"Tokens", "500", "12"},
        {"Tokens", "100", "24"}, {"Tokens", "50", "26"}, {"Free Spin", "+2", "5"}, {"Free Spin", "+1", "10"}};
    EXPECT_EQ(SpinRules::Rows(kServerSlots), expected);
}

TEST(SpinRules, SlotTitlesShowTokensThroughTheFormatterCashWithADollarAndFreeSpinsWithFreePlus) {
    // Kind 7 is none of the three known ones and ends up as FreeSpin. Cash reads "$0.5" here, not
    // "0.50" as in the rules table.
    UISpinWheelInfo info =
        UISpinWheelInfo::ConvertFromGridList({{1500, 0, ""}, {0.5f, 1, ""}, {1, 2, ""}, {3, 7, ""}});
    ASSERT_EQ(info.angleListInfo.size(), 4u);
    EXPECT_EQ(info.angleListInfo[0].title, "1,500");
    EXPECT_EQ(info.angleListInfo[1].title, "$0.5");
    EXPECT_EQ(info.angleListInfo[1].type, UISpinWheelAngelAwardType::Money);
    EXPECT_EQ(info.angleListInfo[2].title, "Free + 1");
    EXPECT_EQ(info.angleListInfo[3].type, UISpinWheelAngelAwardType::FreeSpin);
    EXPECT_FLOAT_EQ(info.angleListInfo[1].valueCount, 0.5f);
}

}  // namespace
}  // namespace tindra
