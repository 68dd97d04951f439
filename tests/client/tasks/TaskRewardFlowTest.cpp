/*
 * Follows a finished task level from its event to the prize. OnTaskFinished brings up a notice,
 * its receive button opens the wheel, the claim is posted without waiting for a spin, and the
 * prize popup appears once the wheel has closed. Answers are therefore set before the notice is
 * accepted. The tests vary that answer between a win, a refusal, a lost connection and a slot the
 * wheel does not have, then compare popups, balances, request counts and logged warnings. Ticket
 * prizes are handed straight to OpenRewardPopup.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "client/core/GlobalEvents.h"
#include "client/net/ServerManager.h"
#include "client/raffle/RaffleData.h"
#include "client/raffle/UIRaffleEarnPopup.h"
#include "client/spin/UICommonSpinPopup.h"
#include "client/tasks/TaskController.h"
#include "client/tasks/UITaskFinishPopup.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "protocol/JsonRecord.h"
#include "tests/client/tasks/RouteServerFixture.h"
#include "tests/support/LogCapture.h"

namespace tindra::testing {
namespace {

// These scene paths serve two purposes: looking up the popup itself and, with a suffix added,
// reaching the buttons and texts inside it.
constexpr const char* kNotice = "Canvas_Popup/UITaskFinishPopup";
constexpr const char* kWheel = "Canvas_Popup/UICommonSpinPopup";

// The server's wheel of level 1: eight slots of tokens and cash.
TaskReward LevelWheel() {
    TaskReward reward;
    // Each pair is an amount and a type, 0 for tokens and 1 for cash. Slots count from zero, so
    // index 2 is 300 tokens and index 1 is 0.05 in cash, the two wins used below.
    reward.reward_list = {{100, 0}, {0.05f, 1}, {300, 0}, {1, 1}, {500, 0}, {0.1f, 1}, {1000, 0}, {0.2f, 1}};
    return reward;
}

TaskStatus Status(int raffleLevelsDone) {
    TaskStatus status;
    status.total_info = {20, 3, 100000, 0, 1};
    // Both tracks have met their goal, but the level is not yet counted as done. The wheel names
    // the level after those done: Scratch with 0 reads LV.1, Raffle with 1 reads LV.2.
    status.task_list = {{1, 5, 0, 5, 5, 1}, {4, 5, raffleLevelsDone, 10, 10, 2}};
    return status;
}

TaskRewardResponse Won(int index, float reward, int type) {
    TaskRewardResponse won;
    won.reward_index = index;
    won.reward = reward;
    won.reward_type = type;
    // These are totals after the win, not amounts to add. Starting from 100 coins, adding a 300
    // prize would give 400, so a balance of 1300 can only come from the answer.
    won.current_coins = 1300;
    won.current_cash = 2.5f;
    return won;
}

class TaskRewardFlowTest : public RouteServerFixture {
protected:
    TaskRewardFlowTest() : RouteServerFixture({kTaskRewardApi, kTaskStatusApi}) {
        LocalStorage::SetRateDontShow(true);
        // Starting balances that differ from those in Won, so a claim that fails can be recognised
        // by 100 and 1.25 being left as they were.
        PlayerData::Instance().Coin() = 100;
        PlayerData::Instance().Cash() = 1.25f;
    }

    TaskController& Controller() { return *TaskController::Instance(); }
    void LoadStatus(const TaskStatus& status) {
        Reply(kTaskStatusApi, Envelope(0, protocol::ToJson(status)));
        Await(Controller().InitAsync());
    }
    /// Raises the level's news as a game answer does, and takes the notice's receive button.
    UICommonSpinPopup& FinishLevel(E_TaskType type, const TaskReward& reward = LevelWheel()) {
        // The event reaches only handlers that are already subscribed, so the controller is
        // fetched before the event is raised. This matters to a test that loads no status.
        Controller();
        GlobalEvents::OnTaskFinished.Raise(type, reward);
        // EXPECT is used because the ASSERT macros need a function returning void. After a failed
        // wait the helper therefore carries on to the click.
        EXPECT_TRUE(PumpUntil([] { return Open(kNotice); }));
        game.Step(kOpening);
        game.Click(std::string(kNotice) + "/main/receiveButton");
        // Waits for both halves of the handover, the wheel showing and the notice gone, before any
        // click is aimed at the wheel.
        EXPECT_TRUE(PumpUntil([] { return Open(kWheel) && !Open(kNotice); }));
        game.Step(kOpening);
        return *UIManager::FindUI<UICommonSpinPopup>();
    }
    static bool Open(const char* path) {
        engine::GameObject* object = engine::testing::TestHost::Find(path);
        // A popup marked for destruction can still be found in the scene for a moment, so it
        // already counts as closed.
        return object != nullptr && object->ActiveInHierarchy() && !object->IsMarkedForDestroy();
    }
    static std::string Text(const std::string& path) { return engine::testing::TestHost::ReadText(path); }

    // Frames granted to a popup between its appearance and the first click on it.
    static constexpr int kOpening = 45;
};

TEST_F(TaskRewardFlowTest, AFirstLevelSpinsFreelyLandsOnTheWonSlotClosesASecondLaterAndShowsThePrize) {
    LoadStatus(Status(0));
    Reply(kTaskRewardApi, Envelope(0, protocol::ToJson(Won(2, 300, 0))));
    std::vector<bool> blocking;
    // Subscribed after the status load, so the first entry belongs to the claim. It must be false:
    // the claim runs in the background and does not block the screen.
    auto watch = ServerManager::onRequest.Subscribe([&](bool block) { blocking.push_back(block); });
    UICommonSpinPopup& wheel = FinishLevel(E_TaskType::Scratch);
    EXPECT_EQ(wheel.textDescription.Get()->GetText(), "Scratch  LV.1");
    EXPECT_FALSE(wheel.iconRV.Get()->ActiveSelf());
    ASSERT_EQ(wheel.m_SpinWheel.Require().SlotCount(), 8);
    ASSERT_TRUE(PumpUntil([&] { return Posts(kTaskRewardApi) == 1; }));  // claimed before the spin
    EXPECT_EQ(blocking, std::vector<bool>{false});
    // The one post so far is the load at the top of the test; the reload must not happen before
    // the spin.
    EXPECT_EQ(Posts(kTaskStatusApi), 1);

    game.Click(std::string(kWheel) + "/main/buttonSpin");
    ASSERT_TRUE(PumpUntil([&] { return Posts(kTaskStatusApi) == 2; }));  // the status reloads once it spins
    PopupSpinWheel& spinning = wheel.m_SpinWheel.Require();
    // The state returns to None when the wheel has come to rest. Only then does the winning slot,
    // index 2 as in the answer, carry the highlighted sprite.
    ASSERT_TRUE(game.RunUntil([&] { return spinning.motion.CurState == WheelState::None; }, 900));
    EXPECT_EQ(spinning.Slots()[2].Get()->wheelAngelImageView().Get()->GetSprite(), spinning.chooseAngle);
    // At 60 frames a second 50 frames stay just under the second the wheel remains open.
    game.Step(50);
    EXPECT_TRUE(Open(kWheel)) << "the wheel stays a second on the prize";
    ASSERT_TRUE(PumpUntil([] { return !Open(kWheel); }));
    ASSERT_TRUE(PumpUntil([] { return !PopupGone(); }));
    UIRewardPopup& prize = *UIManager::FindUI<UIRewardPopup>();
    ASSERT_EQ(prize.m_rewardList.size(), 1u);
    EXPECT_FLOAT_EQ(prize.m_rewardList[0].count, 300);
    EXPECT_EQ(prize.m_rewardList[0].Type(), E_RewardType::Coin);
    EXPECT_EQ(prize.m_Source, E_InterSource::taskReward);
    EXPECT_EQ(PlayerData::Instance().Coin().Value(), 1300);
    EXPECT_FLOAT_EQ(PlayerData::Instance().Cash().Value(), 2.5f);
}

TEST_F(TaskRewardFlowTest, ALaterLevelAsksForAVideoAndAWheelClosedUnspunStillShowsThePaidPrize) {
    LoadStatus(Status(1));
    Reply(kTaskRewardApi, Envelope(0, protocol::ToJson(Won(1, 0.05f, 1))));
    Delay(kTaskRewardApi, 1500);  // the player closes the wheel before the claim's answer is back
    UICommonSpinPopup& wheel = FinishLevel(E_TaskType::Raffle);
    EXPECT_EQ(wheel.textDescription.Get()->GetText(), "Raffle  LV.2");
    EXPECT_TRUE(wheel.iconRV.Get()->ActiveSelf());
    EXPECT_TRUE(wheel.m_IsRv);
    // Four seconds of frames pass before the close button is expected to be showing.
    game.Step(4 * 60);
    ASSERT_TRUE(wheel.closeButton.Get()->Owner().ActiveSelf());
    game.Click(std::string(kWheel) + "/main/closeButton");
    // The wheel was never spun, yet the claim went out exactly once, so closing neither cancels
    // nor repeats it.
    EXPECT_EQ(Posts(kTaskRewardApi), 1);
    ASSERT_TRUE(PumpUntil([] { return !PopupGone(); }));
    UIRewardPopup& prize = *UIManager::FindUI<UIRewardPopup>();
    EXPECT_EQ(prize.m_rewardList.at(0).Type(), E_RewardType::Cash);
    EXPECT_FLOAT_EQ(PlayerData::Instance().Cash().Value(), 2.5f);
}

TEST_F(TaskRewardFlowTest, ARefusedOrLostClaimWarnsClosesBothPopupsAndLeavesTheBalances) {
    LoadStatus(Status(0));
    // The refusal is an answer with a non-zero code. The wheel is still open at that point, and
    // pressing spin closes it without a prize.
    Reply(kTaskRewardApi, Envelope(1055));
    FinishLevel(E_TaskType::Scratch);
    ASSERT_TRUE(PumpUntil([&] { return Posts(kTaskRewardApi) == 1; }));
    game.Step(10);
    game.Click(std::string(kWheel) + "/main/buttonSpin");
    ASSERT_TRUE(PumpUntil([] { return !Open(kWheel); }));
    game.Step(60);
    EXPECT_TRUE(PopupGone());
    EXPECT_EQ(PlayerData::Instance().Coin().Value(), 100);
    EXPECT_GE(logs.Count(engine::LogType::Warning, "task level reward failed"), 1);

    UseUnreachableServer();
    // The steps of FinishLevel are written out because that helper waits for an open wheel, while
    // a lost claim may close the wheel before the wait sees it.
    GlobalEvents::OnTaskFinished.Raise(E_TaskType::Scratch, LevelWheel());
    ASSERT_TRUE(PumpUntil([] { return Open(kNotice); }));
    game.Step(kOpening);
    game.Click(std::string(kNotice) + "/main/receiveButton");
    ASSERT_TRUE(
        PumpUntil([&] { return logs.Count(engine::LogType::Warning, "task level reward failed") >= 2; }));
    game.Step(30);
    EXPECT_FALSE(Open(kWheel));
    EXPECT_FALSE(Open(kNotice));
    EXPECT_TRUE(PopupGone());
    EXPECT_FLOAT_EQ(PlayerData::Instance().Cash().Value(), 1.25f);
}

TEST_F(TaskRewardFlowTest, WithoutAStatusTheLevelIsTheFirstAndASlotOffTheWheelStillShowsThePrize) {
    // The wheel has slots 0 to 7, so 12 cannot be landed on. The claim itself succeeded, so the
    // prize is still shown and the log names the slot instead of a failed claim.
    Reply(kTaskRewardApi, Envelope(0, protocol::ToJson(Won(12, 500, 0))));
    UICommonSpinPopup& wheel = FinishLevel(E_TaskType::LuckySpin);
    EXPECT_EQ(wheel.textDescription.Get()->GetText(), "LuckySpin  LV.1");
    ASSERT_TRUE(PumpUntil([&] { return Posts(kTaskRewardApi) == 1; }));
    game.Step(10);
    game.Click(std::string(kWheel) + "/main/buttonSpin");
    ASSERT_TRUE(PumpUntil([] { return !PopupGone(); }));
    EXPECT_FLOAT_EQ(UIManager::FindUI<UIRewardPopup>()->m_rewardList.at(0).count, 500);
    EXPECT_FALSE(Open(kWheel));
    EXPECT_EQ(logs.Count(engine::LogType::Warning, "slot 12 is not on the wheel"), 1);
    EXPECT_EQ(logs.Count(engine::LogType::Warning, "task level reward failed"), 0);
}

TEST_F(TaskRewardFlowTest, TheNoticeSaysTheJackpotIsWonOnceThePointsReachedIt) {
    TaskStatus status = Status(0);
    // This field holds the points. Raised from 3 to 20 it equals the 20 needed, which changes the
    // notice's text.
    status.total_info.current_level = 20;
    LoadStatus(status);
    Controller();
    GlobalEvents::OnTaskFinished.Raise(E_TaskType::Scratch, LevelWheel());
    ASSERT_TRUE(PumpUntil([] { return Open(kNotice); }));
    EXPECT_EQ(Text(std::string(kNotice) + "/main/textDescription"), "Challenges Achieved!");
}

TEST_F(TaskRewardFlowTest, ATicketPrizeSetsThatRafflesCountersToTheNewTotalAndShowsTheTicketsPopup) {
    RaffleData& raffles = RaffleData::Instance();
    raffles.raffleItems = {{1, 3, 0, 0}, {2, 5, 0, 0}};
    raffles.raffleConfigs = {{2, "Daily", 100, 24, 1000, 10, 50}};
    raffles.HourlyRaffleCount = 3;
    raffles.DailyRaffleCount = 5;
    TaskRewardResponse won = Won(3, 2, 4);
    // Raffle 2 now holds 7 tickets: the 5 from before plus the 2 won. Both the item and the daily
    // counter must follow, while the hourly one stays at 3.
    won.ticket_info = {2, 7, 0, 0};
    Await(TaskController::OpenRewardPopup(won));
    EXPECT_EQ(raffles.DailyRaffleCount.Value(), 7);
    EXPECT_EQ(raffles.raffleItems[1].count, 7);
    EXPECT_EQ(raffles.HourlyRaffleCount.Value(), 3);
    EXPECT_NE(UIManager::FindUI<UIRaffleEarnPopup>(), nullptr);
    EXPECT_TRUE(PopupGone());
    // Closed here so that the search at the end can find only a popup opened by the second prize.
    UIManager::FindUI<UIRaffleEarnPopup>()->Close();
    game.Step(5);

    // A monthly prize with no monthly raffle configured: the counter still follows, no popup.
    won.reward_type = 6;
    // Raffle 4 has no entry in raffleConfigs, so there is nothing to build a popup from, but its
    // counter still takes the total of 2.
    won.ticket_info = {4, 2, 0, 0};
    Await(TaskController::OpenRewardPopup(won));
    EXPECT_EQ(raffles.MonthlyRaffleCount.Value(), 2);
    game.Step(5);
    EXPECT_EQ(UIManager::FindUI<UIRaffleEarnPopup>(), nullptr);
}

TEST_F(TaskRewardFlowTest, AnEmptyRewardListOpensNoWheel) {
    LoadStatus(Status(0));
    GlobalEvents::OnTaskFinished.Raise(E_TaskType::Scratch, TaskReward{});
    // An absence cannot be waited for, so a fixed 60 frames give the notice time to appear.
    // Without the notice there is no button that leads to the wheel.
    game.Step(60);
    EXPECT_FALSE(Open(kNotice));
}

}  // namespace
}  // namespace tindra::testing
