/*
 * Plays through choosing a ticket: five normal numbers on the first page, a lucky number on the
 * second, then the rule texts, rule page and rule popup. Taps and quick picks change the selection
 * in LottoData, and the highlighted balls and the button label have to follow it. The selection
 * has six slots, the last for the lucky number, with -1 for an empty one. Slides between pages
 * take frames, so the tests step the host before they look at the next page.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <set>

#include "client/lotto/LottoRuleTexts.h"
#include "client/lotto/UILottoLuckyNumbers.h"
#include "client/lotto/UILottoNormalNumbers.h"
#include "client/lotto/UILottoRulePopup.h"
#include "client/ui/UITipsPopup.h"
#include "tests/client/lotto/LottoTabFixture.h"
#include "tests/support/LoopbackServer.h"

namespace tindra::testing {
namespace {

using Numbers = std::vector<int>;

TEST_F(LottoTabTest, WithoutTicketsTheTabOpensOnTheNormalPageWithTheIssueTitle) {
    UILotto& lotto = OpenLotto();
    UILottoNormalNumbers* normal = lotto.normalNumsPage.Get();
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(lotto.awardPage.Get(), nullptr);
    EXPECT_EQ(Child(*normal, "LottoCard/LottoIssueLabel").GetComponent<engine::Text>()->GetText(),
              "Your Numbers  <color=#CCCCCC>-  20310508</color>");
    // The grid must offer a ball for each value from 0 to kNormalValues - 1; the lookup must not
    // throw for one of them.
    for (int value = 0; value < LottoData::kNormalValues; ++value) EXPECT_NO_THROW(GridBall(*normal, value));
    // The label tells what the button will do: quick pick while a slot is empty, go on once five
    // numbers are chosen.
    EXPECT_EQ(ContinueLabel(*normal), "Quick Pick");
}

TEST_F(LottoTabTest, ASixthNumberAndAPickedNumberDoNothingAndATappedPickIsRemoved) {
    UILottoNormalNumbers& normal = *OpenLotto().normalNumsPage.Get();
    for (int value : {7, 3, 40, 12, 58}) Tap(GridBall(normal, value));
    // Tapped numbers stay in the order of the taps; only a quick pick sorts them.
    EXPECT_EQ(Normals(), (Numbers{7, 3, 40, 12, 58}));
    EXPECT_EQ(ContinueLabel(normal), "Continue");
    EXPECT_TRUE(GridBall(normal, 40).GetComponent<UILottoBallBtn>()->Selected());
    // Picked counts its places from 1, so place 3 is index 2 of the selection, here 40.
    EXPECT_EQ(Picked(normal, 3).value(), 40);

    Tap(GridBall(normal, 20));  // a sixth
    Tap(GridBall(normal, 3));   // already picked
    EXPECT_EQ(Normals(), (Numbers{7, 3, 40, 12, 58}));

    Tap(Picked(normal, 2).Owner());
    // Removing a number leaves a gap and moves nothing: 40 stays in the third slot. The next pick,
    // 20, then goes into that gap and not to the end.
    EXPECT_EQ(Normals(), (Numbers{7, -1, 40, 12, 58}));
    EXPECT_FALSE(GridBall(normal, 3).GetComponent<UILottoBallBtn>()->Selected());
    EXPECT_FALSE(Picked(normal, 2).Selected());
    EXPECT_EQ(ContinueLabel(normal), "Quick Pick");
    Tap(GridBall(normal, 20));
    EXPECT_EQ(Normals(), (Numbers{7, 20, 40, 12, 58}));
}

TEST_F(LottoTabTest, QuickPickWithTwoPickedGivesFiveNewDifferentSortedNumbers) {
    UILottoNormalNumbers& normal = *OpenLotto().normalNumsPage.Get();
    Tap(GridBall(normal, 9));
    Tap(GridBall(normal, 4));
    // With three slots still empty the button makes a quick pick and stays on this page.
    Tap(Child(normal, "LottoCard/ContinueBtn"));
    const Numbers picked = Normals();
    EXPECT_TRUE(std::is_sorted(picked.begin(), picked.end()));
    EXPECT_EQ(std::set<int>(picked.begin(), picked.end()).size(), 5u);
    for (int value : picked) {
        EXPECT_TRUE(value >= 0 && value <= 58) << value;
        EXPECT_TRUE(GridBall(normal, value).GetComponent<UILottoBallBtn>()->Selected()) << value;
    }
    // The loop above shows that the five chosen balls are lit. Counting over the whole grid shows
    // that no other is, such as a left-over 9 or 4 that was not drawn again.
    int selected = 0;
    for (int value = 0; value < LottoData::kNormalValues; ++value)
        selected += GridBall(normal, value).GetComponent<UILottoBallBtn>()->Selected() ? 1 : 0;
    EXPECT_EQ(selected, 5) << "the earlier picks are let go";
    EXPECT_EQ(ContinueLabel(normal), "Continue");
}

TEST(LottoQuickPickTest, OverManyPicksEveryNormalAndLuckyValueAppearsAndNoneOutside) {
    LottoData& data = LottoData::Instance();
    std::set<int> normals;
    std::set<int> luckies;
    // Enough rounds to make a chance failure negligible: with even odds, one given lucky value is
    // missed in all of them with probability (28/29)^2000, about 1 in 10^30.
    for (int round = 0; round < 2000; ++round) {
        data.QuickPickLottoInfo();
        data.QuickPickLuckyBall();
        for (int i = 0; i < LottoData::kNormalCount; ++i) normals.insert(data.currentSelectLottoList[i]);
        luckies.insert(data.currentSelectLottoList[LottoSelection::kLuckyIndex]);
    }
    EXPECT_EQ(normals.size(), 59u);
    EXPECT_EQ(*normals.begin(), 0);
    EXPECT_EQ(*normals.rbegin(), 58);
    EXPECT_EQ(luckies.size(), 29u);
    EXPECT_EQ(*luckies.begin(), 0);
    EXPECT_EQ(*luckies.rbegin(), 28);
}

TEST_F(LottoTabTest, OnTheLuckyPageAnotherBallWaitsUntilTheChosenOneIsTappedAway) {
    UILotto& lotto = OpenLotto();
    UILottoNormalNumbers& normal = *lotto.normalNumsPage.Get();
    Tap(Child(normal, "LottoCard/ContinueBtn"));  // quick pick
    const Numbers picked = Normals();
    host.Step(1, 0.6);                            // past the button's click guard
    Tap(Child(normal, "LottoCard/ContinueBtn"));  // on to the lucky page
    // Lets the slide finish; the lucky page is in place when its x is 0.
    host.Step(30);
    UILottoLuckyNumbers* lucky = lotto.luckyNumsPage.Get();
    ASSERT_NE(lucky, nullptr);
    EXPECT_FLOAT_EQ(lucky->Owner().Transform().AnchoredPosition().x, 0.0f);
    // The five normals are carried over in the same order; Picked counts from 1 and the list from
    // 0.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Picked(*lucky, i + 1).value(), picked[static_cast<std::size_t>(i)]);
    EXPECT_EQ(ContinueLabel(*lucky), "Quick Pick");

    Tap(GridBall(*lucky, 3));
    // The lucky slot already holds 3, so this tap is ignored instead of replacing it.
    Tap(GridBall(*lucky, 4));
    EXPECT_EQ(LottoData::Instance().currentSelectLottoList[5], 3);
    EXPECT_FALSE(GridBall(*lucky, 4).GetComponent<UILottoBallBtn>()->Selected());
    EXPECT_EQ(ContinueLabel(*lucky), "Looks Fine");

    // Tapping the chosen ball in the card empties the slot, and only then does a tap on 4 count.
    Tap(Child(*lucky, "LottoCard/SelectNumbers/SelecLuckyBall"));
    EXPECT_EQ(LottoData::Instance().currentSelectLottoList[5], -1);
    EXPECT_FALSE(GridBall(*lucky, 3).GetComponent<UILottoBallBtn>()->Selected());
    Tap(GridBall(*lucky, 4));
    EXPECT_EQ(LottoData::Instance().currentSelectLottoList[5], 4);
    EXPECT_TRUE(GridBall(*lucky, 4).GetComponent<UILottoBallBtn>()->Selected());
}

TEST_F(LottoTabTest, RemovingANormalNumberOnTheLuckyPageSlidesBackWithFourPickedAndQuickPick) {
    UILotto& lotto = OpenLotto();
    UILottoNormalNumbers& normal = *lotto.normalNumsPage.Get();
    for (int value : {1, 2, 3, 4, 5}) Tap(GridBall(normal, value));
    // Five numbers are chosen, so this click goes straight on. It is the button's first click
    // here, so there is no click guard to wait out as in the test above.
    Tap(Child(normal, "LottoCard/ContinueBtn"));
    host.Step(30);
    UILottoLuckyNumbers& lucky = *lotto.luckyNumsPage.Get();
    // A ticket with a missing normal number cannot stay on the lucky page, so this one tap both
    // removes the 2 and starts the slide back.
    Tap(Picked(lucky, 2).Owner());
    host.Step(30);
    EXPECT_FLOAT_EQ(lucky.Owner().Transform().AnchoredPosition().x, 720.0f) << "slid back out to the right";
    EXPECT_EQ(Normals(), (Numbers{1, -1, 3, 4, 5}));
    EXPECT_EQ(ContinueLabel(normal), "Quick Pick");
    EXPECT_FALSE(Picked(normal, 2).Selected());
}

TEST(LottoRuleTextsTest, ThePrizeTableReadsHighestLevelFirstWithMatchWordsAndLuckyForms) {
    // Given out of order on purpose, so that the sort has something to do.
    std::vector<LottoRewardRuleInfo> rules = {{1, 1, 20, 0, ""}, {3, 3, 1000, 0, ""}, {2, 2, 100, 0, ""}};
    LottoRuleTexts::SortHighestFirst(rules);
    EXPECT_EQ(rules[0].level, 3);
    EXPECT_EQ(rules[1].level, 2);
    EXPECT_EQ(rules[2].level, 1);
    EXPECT_EQ(LottoRuleTexts::Matches(1), "1 match");
    EXPECT_EQ(LottoRuleTexts::Matches(3), "3 matches");
    // The lucky number can stand in for one match, hence "3 or 2 + Lucky". Level 0 has no such
    // second form and reads plain "0".
    EXPECT_EQ(LottoRuleTexts::PageMatches(3), "3(3 or 2 + Lucky)");
    EXPECT_EQ(LottoRuleTexts::PageMatches(0), "0");
    // Reward type 1 is written as dollars and type 0 as tokens. The level without a prize gets no
    // line in the popup, while the rule page below does list it.
    EXPECT_EQ(LottoRuleTexts::PopupContent({{5, 5, 100, 1, ""}, {1, 1, 20, 0, ""}, {0, 0, 0, 0, ""}}),
              "5 matches = <b><color=#4CD964><size=36>$100</size></color></b>\n\n"
              "1 match = <b><color=#FFBA00>20</color></b> tokens\n\n");
}

TEST_F(LottoTabTest, TheRulePageListsEveryLevelHighestFirstWithTheNoPrizeRowLast) {
    OpenLotto();
    UILottoRulePage::Open();
    host.Step(5);
    engine::GameObject& list = engine::testing::TestHost::Require("Canvas_Window/UILottoRulePage/RuleList");
    // Levels 6 down to 0 make seven rows, so row r shows level 6 - r: row 3 is level 3 and row 6
    // the one without a prize.
    ASSERT_EQ(list.ChildCount(), 7u);
    auto cell = [&](std::size_t row, const char* name) {
        return list.Child(row).FindChild(name)->GetComponent<engine::Text>()->GetText();
    };
    EXPECT_EQ(cell(0, "LblMatches"), "6(6 or 5 + Lucky)");
    EXPECT_EQ(cell(0, "LblAwardType"), "Cash");
    EXPECT_EQ(cell(3, "LblMatches"), "3(3 or 2 + Lucky)");
    EXPECT_EQ(cell(3, "LblAwardType"), "Prize Tokens");
    EXPECT_EQ(cell(3, "LblAwardValue"), "1,000");
    EXPECT_EQ(cell(6, "LblMatches"), "0");
    EXPECT_EQ(cell(6, "LblAwardType"), "None");
    EXPECT_EQ(cell(6, "LblAwardValue"), "0");
    EXPECT_EQ(cell(6, "LblRate"), "1 in 1.64");
}

TEST_F(LottoTabTest, WithTheRulePopupUpOnTheHiddenLottoTabAQueuedPopupStillOpens) {
    // Clears the flag that keeps the rules popup away, so that it opens as soon as the lotto tab
    // is created, even behind another tab.
    LocalStorage::SetIsNotShowLottoRulePopup(false);
    OpenStarted();  // the scratch tab is in front; every tab was created
    host.Step(5);
    ASSERT_NE(UIManager::FindUI<UILottoRulePopup>(), nullptr)
        << "the rules popup opened inside the lotto tab";
    auto tips = UITipsPopup::Show(E_UITipsPopupType::NetWork);
    // Showing a popup is asynchronous, so the host is pumped until it is done. If the queue waited
    // for the rules popup, which sits in a tab nobody sees, this one would not open.
    auto opened = engine::testing::PumpToCompletion(host.host, std::move(tips));
    EXPECT_NE(opened.Get(), nullptr);
}

}  // namespace
}  // namespace tindra::testing
