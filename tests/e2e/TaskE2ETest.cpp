/*
 * Drives the in-process client against a server process along one reward path: log in, claim the
 * check-in, buy five raffle tickets, answer the task notice, spin the wheel and take the prize.
 * Each popup is awaited until it is active and then given frames to finish growing, since a click
 * has to land on a full-sized button. The end compares the client's shown balances with a fresh
 * answer from the server, then opens the task list.
 */
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "client/core/Utility.h"
#include "client/net/LoginProtocol.h"
#include "client/net/ServerManager.h"
#include "client/raffle/RaffleServerManager.h"
#include "client/rewards/UIRewardPopup.h"
#include "client/spin/UICommonSpinPopup.h"
#include "client/state/LocalStorage.h"
#include "client/state/PlayerData.h"
#include "client/tasks/TaskController.h"
#include "client/tasks/TaskItem.h"
#include "client/tasks/UITask.h"
#include "client/ui/UIBase.h"
#include "client/ui/UIManager.h"
#include "engine/ui/Text.h"
#include "tests/e2e/support/GameClient.h"
#include "tests/e2e/support/ServerProcess.h"
#include "tests/e2e/support/TestClock.h"

namespace tindra::e2e {
namespace {

constexpr const char* kCheckInPopup = "Canvas_Popup/UICheckInPopup";
constexpr const char* kPrizePopup = "Canvas_Popup/UIRewardPopup";
constexpr const char* kNoticePopup = "Canvas_Popup/UITaskFinishPopup";
constexpr const char* kWheelPopup = "Canvas_Popup/UICommonSpinPopup";

// Returns void because ASSERT_TRUE leaves a function with a bare return. The last wait sees the
// popup gone, so a later TakePrize cannot match the same one.
void TakePrize(GameClient& client) {
    ASSERT_TRUE(client.PumpUntil([] { return GameClient::FindActive(kPrizePopup) != nullptr; }));
    client.Pump(kPopupOpeningFrames + 30);
    client.Click(std::string(kPrizePopup) + "/main/buttonRecive");
    ASSERT_TRUE(client.PumpUntil([] { return GameClient::FindActive(kPrizePopup) == nullptr; }));
}

TEST(TaskE2E, FiveHourlyTicketsFinishTheFirstRaffleLevelWhoseFreeWheelPaysWhatTheServerHolds) {
    ServerProcess server;
    // Puts the server just past 10:00 UTC, so neither the hour nor the day runs out under the
    // test. Done before the client exists, so login already sees the moved time.
    MoveServerClockToSafeHour(server);
    GameClient client(OptionsFor(server));
    // Both flags need the storage that the GameClient constructor opened and have to be set before
    // Start: with the gold tutorial marked as shown, the check-in popup opens right after login.
    LocalStorage::SetGoldTutorialShowed(true);
    LocalStorage::SetRateDontShow(true);
    client.Start();
    ASSERT_TRUE(client.PumpUntil(InGame, 60));
    // The day's check-in pays the tokens the tickets cost.
    ASSERT_TRUE(client.PumpUntil([] { return GameClient::FindActive(kCheckInPopup) != nullptr; }, 30));
    client.Pump(kPopupOpeningFrames + 15);
    client.Click(std::string(kCheckInPopup) + "/main/claimButton");
    TakePrize(client);
    client.Pump(120);

    std::optional<RaffleBuyResponse> bought = client.Await(RaffleServerManager::OnBuyRaffle(1, 1, 5, true));
    ASSERT_TRUE(bought.has_value());
    ASSERT_TRUE(bought->task_reward.has_value());
    // The purchase went straight to RaffleServerManager, so the test itself copies the balance
    // from the answer into the held and the shown coins.
    PlayerData::Instance().Coin() = bought->current_coins;
    PlayerData::Instance().ViewCoin() = bought->current_coins;

    ASSERT_TRUE(client.PumpUntil([] { return GameClient::FindActive(kNoticePopup) != nullptr; }));
    client.Pump(kPopupOpeningFrames + 15);
    EXPECT_EQ(GameClient::TextOf(kNoticePopup, "textDescription"), "More than $1000 rewards to win");
    EXPECT_TRUE(client.Screenshot("task-finish.png"));
    client.Click(std::string(kNoticePopup) + "/main/receiveButton");
    ASSERT_TRUE(client.PumpUntil([] { return GameClient::FindActive(kWheelPopup) != nullptr; }));
    client.Pump(kPopupOpeningFrames + 15);
    UICommonSpinPopup* wheel = UIBase::FindUI<UICommonSpinPopup>();
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->textDescription.Get()->GetText(), "Raffle  LV.1");
    // The first level's wheel needs no video, so the click on buttonSpin leads to the spin with no
    // ad to close in between.
    EXPECT_FALSE(wheel->m_IsRv);
    EXPECT_EQ(wheel->m_SpinWheel.Require().SlotCount(), 8);
    EXPECT_TRUE(client.Screenshot("task-wheel.png"));

    client.Click(std::string(kWheelPopup) + "/main/buttonSpin");
    ASSERT_TRUE(client.PumpUntil([] { return GameClient::FindActive(kWheelPopup) == nullptr; }));
    TakePrize(client);
    client.Pump(180);

    const auto held = client.ServerInfo().user_info;
    EXPECT_EQ(PlayerData::Instance().ViewCoin().Value(), held.coins);
    // Cash is a float, so it is compared within 0.001 and not exactly.
    EXPECT_NEAR(PlayerData::Instance().ViewCash().Value(), held.cash, 0.001f);
    EXPECT_EQ(GameClient::TextOf("Canvas_Default/UIMainPage", "textCoin"),
              Utility::GetNumberWithDot(static_cast<float>(held.coins), false));
    EXPECT_EQ(GameClient::TextOf("Canvas_Default/UIMainPage", "textCash"),
              Utility::GetNumberWithDot(held.cash, true));

    // The reloaded status: the Raffle track's first level done, one lucky point.
    const TaskInfo* raffle = TaskController::Instance()->GetTaskInfo(E_TaskType::Raffle);
    ASSERT_NE(raffle, nullptr);
    EXPECT_EQ(raffle->current_level, 1);
    EXPECT_EQ(TaskController::Instance()->Status()->total_info.current_level, 1);

    // A few more plays counted locally, so the list shows rows in different states.
    TaskController::Instance()->AddTaskProgress(E_TaskType::Scratch, 3);
    TaskController::Instance()->AddTaskProgress(E_TaskType::LuckySpin, 2);
    engine::Handle<UITask> list = client.Await(UIManager::OpenUIAsync<UITask>());
    client.Pump(30);
    ASSERT_NE(list.Get(), nullptr);
    // Has to stop the test on a mismatch, as Rows()[3] is read below.
    ASSERT_EQ(list.Get()->Rows().size(), 4u);
    EXPECT_EQ(list.Get()->textPercent.Get()->GetText(), "5%");
    EXPECT_EQ(list.Get()->Rows()[3].Get()->textCount.Get()->GetText(), "0/10");
    EXPECT_TRUE(client.Screenshot("task-list.png"));
}

}  // namespace
}  // namespace tindra::e2e
