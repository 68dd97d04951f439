/*
 * Plays the spin wheel in a client that lives inside the test process, against a real server
 * process, and compares the wheel, the popups and the balances with what the server answered. Both
 * tests pump frames until the game is reached, open the spin tab, click the free button and take
 * reward popups until the main page accepts input again. Whether the main page is interactable
 * serves as the sign of a running spin, so a test must see the page locked or the wheel moving
 * before it waits for the page to come back.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>

#include "client/core/Utility.h"
#include "client/net/LoginProtocol.h"
#include "client/net/ServerManager.h"
#include "client/spin/UISpin.h"
#include "client/spin/UISpinRulePage.h"
#include "client/spin/UISpinWheel.h"
#include "client/spin/WheelData.h"
#include "client/state/LocalStorage.h"
#include "client/state/PlayerData.h"
#include "client/ui/UIBase.h"
#include "client/ui/main/UIMainPage.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/e2e/support/GameClient.h"
#include "tests/e2e/support/ServerProcess.h"
#include "tests/e2e/support/TestClock.h"

namespace tindra::e2e {
namespace {

// The path is that of the main page. Buttons of the spin tab are named separately when they are
// clicked beneath it.
constexpr const char* kSpinTab = "Canvas_Default/UIMainPage";
constexpr const char* kRewardPopup = "Canvas_Popup/UIRewardPopup";

// The slot whose span holds the pointer at the top, from the wheel's rest angle.
int SlotUnderPointer(const UISpinWheel& wheel) {
    // 360 degrees shared by eight slots, so the result holds for a wheel of that size; the caller
    // asserts the count first.
    const float a = 45.0f;
    for (int i = 0; i < wheel.SlotCount(); ++i) {
        // A slot is under the pointer when the wheel's turn and its own add up to 180. Adding ten
        // full turns keeps the sum positive for fmod, whose result takes the sign of its input: a
        // wheel at -765 with a slot at 225 gives 3060, which leaves 180.
        float centre = std::fmod(
            wheel.motion.Angle() + wheel.wheelAngelList()[i].Get()->rotateAngelDegree() + 3600.0f, 360.0f);
        // Strictly less than 22.5 degrees, so a wheel resting exactly on a border matches neither
        // neighbour and the result is -1.
        if (std::abs(centre - 180.0f) < a / 2) return i;
    }
    return -1;
}

// Takes every reward popup as a player would (a won free spin plays itself and ends in one more popup)
// until the main page is given back.
bool TakePopupsUntilThePageIsBack(GameClient& client) {
    // The limit of twelve popups ends the loop even if the page never comes back; the last wait
    // then decides the result.
    for (int popups = 0; popups < 12 && !GameClient::MainPage()->Interactable(); ++popups) {
        client.PumpUntil(
            [] {
                return GameClient::FindActive(kRewardPopup) != nullptr ||
                       GameClient::MainPage()->Interactable();
            },
            60);
        // No popup here means that the page is back or that the wait ran out. Either way there is
        // nothing to click.
        if (GameClient::FindActive(kRewardPopup) == nullptr) break;
        client.Pump(kPopupOpeningFrames + 30);
        client.Click(std::string(kRewardPopup) + "/main/buttonRecive");
        // The popup must be gone before the next round, which would otherwise take the closing one
        // for a new one.
        client.PumpUntil([] { return GameClient::FindActive(kRewardPopup) == nullptr; });
    }
    return client.PumpUntil([] { return GameClient::MainPage()->Interactable(); }, 60);
}

TEST(SpinE2E, ANewPlayersFreeSpinRestsInTheAnsweredSlotAndTheTopBarShowsTheServersBalances) {
    ServerProcess server;
    MoveServerClockToSafeHour(server);
    GameClient client(OptionsFor(server));
    client.Start();
    ASSERT_TRUE(client.PumpUntil(InGame, 60));
    client.Pump(30);
    LocalStorage::SetRateDontShow(true);

    client.Click("Canvas_Default/UIMainPage/bottomBar/toggles/toggleSpin");
    client.Pump(90);
    auto* spin = UIBase::FindUI<UISpin>();
    ASSERT_NE(spin, nullptr);
    UISpinWheel* wheel = spin->spinWheel.Get();
    ASSERT_NE(wheel, nullptr);
    ASSERT_EQ(wheel->SlotCount(), 8);
    EXPECT_EQ(WheelData::Instance().CurrentWheelFree().Value(), 3);
    EXPECT_FALSE(spin->CostButton.Get()->Interactable()) << "a fresh player cannot pay for a spin";
    EXPECT_TRUE(spin->FreeButton.Get()->Interactable());
    EXPECT_TRUE(client.Screenshot("spin-tab.png"));

    // The answer's slot, as the server told it.
    int answered = -1;
    // Subscribed before the click, so the Prepared state cannot be missed. The chosen slot is
    // found by comparing handles and kept as an index, for comparison with the angle at which the
    // wheel comes to rest.
    auto landed = wheel->CurState().Subscribe([&](WheelState state) {
        if (state == WheelState::Prepared && wheel->currentSelectAngel.Get()) {
            for (int i = 0; i < wheel->SlotCount(); ++i)
                if (wheel->wheelAngelList()[i] == wheel->currentSelectAngel) answered = i;
        }
    });
    client.Click(kSpinTab, "FreeButton");
    client.Pump(20);
    EXPECT_NE(wheel->CurState().Value(), WheelState::None);
    EXPECT_FALSE(GameClient::MainPage()->Interactable());
    EXPECT_TRUE(client.Screenshot("spin-spinning.png"));

    ASSERT_TRUE(client.PumpUntil([&] { return wheel->CurState().Value() == WheelState::End; }));
    // Still -1 if the wheel never reported Prepared with a chosen slot.
    ASSERT_GE(answered, 0);
    // Worked out from the resting angles alone, so it checks the picture the player sees against
    // the server's choice.
    EXPECT_EQ(SlotUnderPointer(*wheel), answered);
    client.Pump(10);
    EXPECT_TRUE(client.Screenshot("spin-landed.png"));

    ASSERT_TRUE(client.PumpUntil([] { return GameClient::FindActive(kRewardPopup) != nullptr; }));
    client.Pump(kPopupOpeningFrames + 30);
    EXPECT_TRUE(client.Screenshot("spin-reward.png"));
    client.Click(std::string(kRewardPopup) + "/main/buttonRecive");
    ASSERT_TRUE(TakePopupsUntilThePageIsBack(client));
    client.Pump(180);

    // One copy serves as the expected value for both the player data and the texts, so all four
    // checks speak of the same moment.
    const LoginProtocol::UserInfo held = client.ServerInfo().user_info;
    EXPECT_EQ(PlayerData::Instance().ViewCoin().Value(), held.coins);
    EXPECT_NEAR(PlayerData::Instance().ViewCash().Value(), held.cash, 0.001f);
    EXPECT_EQ(GameClient::TextOf("Canvas_Default/UIMainPage", "textCoin"),
              Utility::GetNumberWithDot(static_cast<float>(held.coins), false));
    EXPECT_EQ(GameClient::TextOf("Canvas_Default/UIMainPage", "textCash"),
              Utility::GetNumberWithDot(held.cash, true));

    // The rules page lists the server's eight slots with their rates as sent.
    client.Click(kSpinTab, "QuestionButton");
    ASSERT_TRUE(client.PumpUntil([] { return UIBase::FindUI<UISpinRulePage>() != nullptr; }));
    client.Pump(60);
    engine::GameObject* list = UIBase::FindUI<UISpinRulePage>()->RuleList.Get();
    ASSERT_NE(list, nullptr);
    // Multisets, because several slots may share a rate and the order of the rows does not matter.
    // A plain set would hide a missing duplicate.
    std::multiset<std::string> rates, sent;
    for (std::size_t i = 0; i < list->ChildCount(); ++i)
        if (auto* row = list->Child(i).GetComponent<UIRuleItem>())
            rates.insert(row->LblRate.Get()->GetText());
    for (const WheelGridInfo& slot : *WheelData::Instance().gridListInfo) sent.insert(slot.rate);
    // The count is checked separately, as two equally incomplete lists would still compare equal.
    EXPECT_EQ(rates.size(), 8u);
    EXPECT_EQ(rates, sent);
    EXPECT_TRUE(client.Screenshot("spin-rules.png"));
}

TEST(SpinE2E, FreeSpinsUsedUpTheButtonOffersAVideoSpinAndAfterMidnightThreeFreeSpinsAreBack) {
    // Seeded, so the free spins the daily ones win, and with them the length of the run, are the same
    // on every run.
    ServerProcess server("e2e-salt-0123456789abcdef01234567", {"--seed", "7"});
    MoveServerClockToSafeHour(server);
    GameClient client(OptionsFor(server));
    // The day's check-in would otherwise open after the video spin's advertisement.
    LocalStorage::SetGoldTutorialShowed(true);
    client.Start();
    ASSERT_TRUE(client.PumpUntil(InGame, 60));
    ASSERT_TRUE(client.PutAsideDailyCheckIn());
    client.Pump(30);
    LocalStorage::SetRateDontShow(true);
    client.Click("Canvas_Default/UIMainPage/bottomBar/toggles/toggleSpin");
    client.Pump(90);
    UISpin* spin = UIBase::FindUI<UISpin>();
    ASSERT_NE(spin, nullptr);
    WheelData& data = WheelData::Instance();

    // The daily free spins, and the free spins they win, until none is left.
    for (int spins = 0; spins < 20 && data.CurrentWheelFree().Value() > 0; ++spins) {
        ASSERT_TRUE(client.PumpUntil([&] { return spin->FreeButton.Get()->Interactable(); }));
        client.Click(kSpinTab, "FreeButton");
        // The page must be seen locked first. Before the spin starts it is still interactable, and
        // the helper would return at once as if the spin were over.
        ASSERT_TRUE(client.PumpUntil([] { return !GameClient::MainPage()->Interactable(); }));
        ASSERT_TRUE(TakePopupsUntilThePageIsBack(client));
    }
    // The loop also ends after twenty spins, so reaching zero has to be asserted.
    ASSERT_EQ(data.CurrentWheelFree().Value(), 0);
    ASSERT_EQ(data.CurrentWheelRv().Value(), 5);
    ASSERT_TRUE(client.PumpUntil([&] { return spin->FreeButton.Get()->Interactable(); }));
    EXPECT_TRUE(spin->AdPanel.Get()->ActiveInHierarchy()) << "the button offers the video";
    EXPECT_EQ(spin->AdCountTitle.Get()->GetText(), "(5/5)");

    // The video through the simulated SDK, then a video spin.
    client.Click(kSpinTab, "FreeButton");
    // The simulated advertisement must bring up its close button before it can be clicked. The
    // wheel starts after that, which is why its state is awaited before the popups are taken.
    ASSERT_TRUE(client.PumpUntil(
        [] { return GameClient::FindActive("Canvas_Top/UISimulatedAd/closeButton") != nullptr; }));
    client.Click("Canvas_Top/UISimulatedAd/closeButton");
    ASSERT_TRUE(
        client.PumpUntil([&] { return spin->spinWheel.Get()->CurState().Value() != WheelState::None; }));
    ASSERT_TRUE(TakePopupsUntilThePageIsBack(client));
    EXPECT_EQ(data.CurrentWheelRv().Value(), 4);
    // The video spin is paid from its own counter, 5 down to 4, and leaves no free spin behind.
    EXPECT_EQ(data.CurrentWheelFree().Value(), 0);
    ASSERT_TRUE(client.PumpUntil(
        [&] { return data.RVIsCD.Value() && spin->CDTitle.Get()->Owner().ActiveInHierarchy(); }));
    EXPECT_EQ(spin->AdCountTitle.Get()->GetText(), "(4/5)");
    // rfind with position 0 tests for a prefix. The rest of the countdown is left open because it
    // is running: "00:42" passes and "01:05" does not.
    EXPECT_EQ(spin->CDTitle.Get()->GetText().rfind("1 free chance in 00:", 0), 0u)
        << spin->CDTitle.Get()->GetText();
    client.Pump(30);
    EXPECT_TRUE(client.Screenshot("spin-video-offer.png"));

    // Past midnight on the server's clock, a fresh login restores the day's spins.
    AdvanceServerClock(server, 16 * 3600);
    // Sixteen hours carry any time from 08:00 on into the next day, 10:00 for example to 02:00.
    ServerManager::ReLogin();
    // Splash has to be seen first, because waiting for the game straight away could be satisfied
    // by the scene that is about to be left.
    ASSERT_TRUE(client.PumpUntil([] { return GameClient::SceneName() == "Splash"; }));
    ASSERT_TRUE(client.PumpUntil(InGame, 60));
    EXPECT_EQ(WheelData::Instance().CurrentWheelFree().Value(), 3);
    EXPECT_EQ(WheelData::Instance().CurrentWheelRv().Value(), 5);
}

}  // namespace
}  // namespace tindra::e2e
