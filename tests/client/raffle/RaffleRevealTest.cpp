/*
 * Tests the winner popup: which buttons it offers, where they lead, and how the shown cash catches
 * up with the real balance. Results reach the popup in two ways: a list in RaffleData that the
 * main page reveals one after another, and single results that are opened directly or follow a
 * draw. A win offers Got it, a loss with more results to come offers Continue, and a final loss
 * offers Play again and OK. The list has to be filled before the main page opens, because opening
 * it starts the reveal.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "client/raffle/RaffleCashCollection.h"
#include "client/raffle/UIRaffleWinner.h"
#include "client/state/PlayerData.h"
#include "engine/ui/Button.h"
#include "tests/client/raffle/RaffleTabFixture.h"

namespace tindra {
namespace {

using testing::Envelope;
using Json = nlohmann::ordered_json;

// Type 2 pays 10 and other types pay 1, so the "$10" on the second popup can only come from its
// own result. The last field is the avatar.
RaffleWinnerRewardInfo Result(int32_t type, int32_t isSelf, const char* name = "Bo") {
    return {type, isSelf, type == 2 ? 10 : 1, name, "3"};
}

class RaffleRevealTest : public testing::RaffleTabTest {
protected:
    // FindUI can still return a popup that has been closed, so a closed one counts as none.
    // Without that check, waiting for one popup to go and the next to come could stop at the old
    // one.
    UIRaffleWinner* Shown() const {
        UIRaffleWinner* popup = UIBase::FindUI<UIRaffleWinner>();
        return popup != nullptr && !popup->IsClosed() ? popup : nullptr;
    }
    UIRaffleWinner& WaitShown() {
        EXPECT_TRUE(Until([&] { return Shown() != nullptr; }));
        // Lets the popup run for forty frames before a test reads its buttons or taps them.
        host.Step(40);
        return *Shown();
    }
    /// Which button containers the popup shows, in the order play again, OK, continue, got it.
    static std::vector<bool> Buttons(UIRaffleWinner& popup) {
        return {popup.playAgainObject.Get()->ActiveSelf(), popup.okObject.Get()->ActiveSelf(),
                popup.continueObject.Get()->ActiveSelf(), popup.gotitObject.Get()->ActiveSelf()};
    }
    // The click is followed by one frame so that its effect can begin before the test goes on.
    void Tap(const engine::Handle<engine::Button>& button) {
        host.Click(button.Get()->Owner());
        host.Step();
    }
    // Page may return null for a tab, so that is tested first. UIGifts is also the answer when no
    // tab is current, so a test expecting UIGifts would not tell the two apart.
    E_MainUI CurrentTab() {
        for (E_MainUI tab : {E_MainUI::UIScratcher, E_MainUI::UISpin, E_MainUI::UILotto, E_MainUI::UIRaffle,
                             E_MainUI::UIGifts})
            if (UIMainTabPage* page = m_Page.Get()->Page(tab); page != nullptr && page->IsCurrentPage)
                return tab;
        return E_MainUI::UIGifts;
    }
    // Sets the real and the shown cash to the same value, so that a later difference comes from
    // the reveal.
    void SetCash(float cash) {
        PlayerData::Instance().Cash().SetValue(cash);
        PlayerData::Instance().ViewCash().SetValue(cash);
    }
};

TEST_F(RaffleRevealTest, ThreeResultsTheSecondWonContinueThenGotItThenOkAndPlayAgain) {
    SetCash(5);
    RaffleData::Instance().raffleRewards = {Result(1, 0), Result(2, 1), Result(3, 0, "Cy")};
    OpenMain();  // the first page reveals the results that came with the login
    UIRaffleWinner& first = WaitShown();
    EXPECT_EQ(Buttons(first), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(TextOf(first.nameText), "Bo");
    EXPECT_EQ(TextOf(first.raffleTypeText), "Hourly Raffle");
    // A result leaves the list when its popup opens: with the first of three on screen, two
    // remain.
    EXPECT_EQ(RaffleData::Instance().raffleRewards.size(), 2u);
    Tap(first.coutinueButton);
    ASSERT_TRUE(Until([&] { return Shown() == nullptr; }));

    UIRaffleWinner& second = WaitShown();
    EXPECT_EQ(Buttons(second), (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(TextOf(second.nameText), "You");
    EXPECT_EQ(TextOf(second.winValueText), "$10");
    EXPECT_EQ(TextOf(second.raffleTypeText), "Daily Raffle");
    // Got it also moves on to the next result when the list still holds one.
    Tap(second.gotitButton);
    ASSERT_TRUE(Until([&] { return Shown() == nullptr; }));

    UIRaffleWinner& third = WaitShown();
    EXPECT_EQ(Buttons(third), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(TextOf(third.nameText), "Cy");
    EXPECT_EQ(TextOf(third.raffleTypeText), "Weekly Raffle");
    EXPECT_TRUE(RaffleData::Instance().raffleRewards.empty());
    // The prize came with the login's balance: Got it leaves Cash alone and the shown cash ends equal to it.
    EXPECT_FLOAT_EQ(PlayerData::Instance().Cash().Value(), 5);
    EXPECT_FLOAT_EQ(PlayerData::Instance().ViewCash().Value(), 5);
    Tap(third.okButton);
    ASSERT_TRUE(Until([&] { return Shown() == nullptr; }));
    EXPECT_EQ(CurrentTab(), E_MainUI::UIScratcher);
}

TEST_F(RaffleRevealTest, ASingleLostResultLeadsToTheScratchTabOrBackToTheRaffles) {
    OpenMain();
    for (bool playAgain : {false, true}) {
        // Starts from a tab that is neither destination, so both buttons have to cause a real
        // change of tab.
        m_Page.Get()->SwitchTo(E_MainUI::UILotto);
        host.Step(30);
        UIRaffleWinner::Open(Result(4, 0, "Di"));
        UIRaffleWinner& popup = WaitShown();
        EXPECT_EQ(Buttons(popup), (std::vector<bool>{true, true, false, false}));
        EXPECT_EQ(TextOf(popup.raffleTypeText), "Monthly Raffle");
        Tap(playAgain ? popup.playAgainButton : popup.okButton);
        ASSERT_TRUE(Until([&] { return Shown() == nullptr; }));
        host.Step(30);
        EXPECT_EQ(CurrentTab(), playAgain ? E_MainUI::UIRaffle : E_MainUI::UIScratcher);
    }
}

TEST_F(RaffleRevealTest, ALiveWinSetsTheCashFromTheAnswerAndTheShownCashClimbsByThePrize) {
    SetCash(12.37f);
    RaffleInfo info = FourRaffles(Now());
    // The player needs tickets in this draw, four here, for the result to be revealed.
    info.ticker_list[0] = {1, 4, 1, static_cast<int32_t>(Now() + 10)};
    RaffleData::Instance().InitServerData(info);
    OpenRaffleTab();
    Queue({Envelope(
        0, {{"current_cash", 13.37},
            {"reward_info", {{"type", 1}, {"is_self", 1}, {"reward_cash", 1}, {"user_name", "Me"}}}})});
    host.Step(1, 11);
    UIRaffleWinner& popup = WaitShown();
    // Cash jumps to the answer's 13.37 at once, while the shown cash waits at 12.37 until Got it
    // is tapped; the gap is the prize of 1.
    EXPECT_FLOAT_EQ(PlayerData::Instance().Cash().Value(), 13.37f);
    EXPECT_FLOAT_EQ(PlayerData::Instance().ViewCash().Value(), 12.37f) << "not shown before the flight";
    EXPECT_EQ(Buttons(popup), (std::vector<bool>{false, false, false, true}));
    Tap(popup.gotitButton);
    // The limit lies slightly below 13.37 to allow for float rounding. The 120 frames after it
    // would expose a climb that runs past the balance.
    ASSERT_TRUE(Until([] { return PlayerData::Instance().ViewCash().Value() >= 13.36f; }));
    host.Step(120);
    EXPECT_FLOAT_EQ(PlayerData::Instance().ViewCash().Value(), 13.37f);
    EXPECT_FLOAT_EQ(PlayerData::Instance().Cash().Value(), 13.37f);
}

TEST_F(RaffleRevealTest, ALiveResultDuringAChainKeepsTheChainsRemainingResults) {
    RaffleData::Instance().raffleRewards = {Result(1, 0), Result(2, 0), Result(3, 0)};
    OpenMain();
    WaitShown();
    ASSERT_EQ(RaffleData::Instance().raffleRewards.size(), 2u);
    // The live result waits for the open popup; closed without Continue, the live one comes up.
    UIRaffleWinner::Open(Result(4, 0));
    Shown()->Close();
    // The text is checked as well, because a popup of the remaining chain would also satisfy
    // Shown.
    ASSERT_TRUE(
        Until([&] { return Shown() != nullptr && TextOf(Shown()->raffleTypeText) == "Monthly Raffle"; }));
    EXPECT_EQ(RaffleData::Instance().raffleRewards,
              (std::vector<RaffleWinnerRewardInfo>{Result(2, 0), Result(3, 0)}));
    EXPECT_EQ(engine::testing::RunToCompletion(host.host, UIRaffleWinner::Show({}, 0)).Get(), nullptr)
        << "an empty list opens nothing";
}

// The step is limited to what is still missing: 12.5 shown against 13 real leaves 0.5 of a step of
// 1. At or above the balance it is 0.
TEST(RaffleCashStep, TheShownCashNeverPassesTheRealBalance) {
    EXPECT_FLOAT_EQ(RaffleCashStep(1, 12, 13), 1);
    EXPECT_FLOAT_EQ(RaffleCashStep(1, 12.5f, 13), 0.5f);
    EXPECT_FLOAT_EQ(RaffleCashStep(1, 13, 13), 0);
    EXPECT_FLOAT_EQ(RaffleCashStep(1, 14, 13), 0) << "never lowers the shown cash";
}

}  // namespace
}  // namespace tindra
