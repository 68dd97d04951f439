/*
 * Claims task rewards from the server and shows what was won. A level reward runs through a
 * notice, a wheel that stops on the slot the server chose, and a prize popup; a jackpot goes
 * straight to the prize popup. Both claims share RequestReward, which also updates the player's
 * balances, and OpenRewardPopup, which picks the popup by reward type. The flows hold a handle to
 * the controller and call Require again after waiting, since it may be destroyed meanwhile.
 */
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "client/core/Format.h"
#include "client/net/ServerManager.h"
#include "client/raffle/RaffleData.h"
#include "client/raffle/UIRaffleEarnPopup.h"
#include "client/rewards/UIRewardPopup.h"
#include "client/spin/UICommonSpinPopup.h"
#include "client/state/PlayerData.h"
#include "client/tasks/TaskController.h"
#include "client/tasks/TaskTexts.h"
#include "client/tasks/UITaskFinishPopup.h"
#include "client/ui/UIManager.h"
#include "engine/async/Awaitables.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/TaskScope.h"
#include "engine/core/Log.h"
#include "engine/scene/ObjectGoneException.h"

// The level reward and jackpot claims of TaskController.

namespace tindra {

namespace {

// How long the stopped wheel stays visible before RewardFlow closes it.
constexpr int kLandedPauseMs = 1000;

// Passes the opened wheel, or the exception from opening it, to whoever awaits `opened`. Without
// the catch a failed opening would leave RewardFlow waiting for a result that never comes.
engine::Task<void> OpenInto(engine::TaskCompletionSource<engine::Handle<UICommonSpinPopup>> opened) {
    try {
        opened.TrySetResult(co_await UIManager::OpenUIAsync<UICommonSpinPopup>());
    } catch (...) {
        opened.TrySetException(std::current_exception());
    }
}

// The level changed the status; a failed reload keeps the one we have, as any failed fetch does.
engine::Task<void> ReloadStatus(engine::Handle<TaskController> self) {
    try {
        co_await self.Require().RequestTaskStatus(false);
    } catch (const engine::ObjectGoneException&) {
        // A destroyed controller is not a failed reload, so this ends the task instead of being
        // logged below.
        throw;
    } catch (const std::exception& error) {
        engine::Debug::LogWarning(std::string("task status not reloaded: ") + error.what());
    }
}

// Lets cleanup run at any point of the flow: a handle never filled, a destroyed popup and one
// already closed are all skipped.
template <typename T>
void CloseIfOpen(const engine::Handle<T>& popup) {
    if (T* open = popup.Get(); open != nullptr && !open->IsClosed()) open->Close();
}

}  // namespace

// Posts the claim and returns the prize, or nullopt when the server answers with another code than
// ok; the balances then stay untouched. An exception from the post goes on to the caller.
engine::Task<std::optional<TaskRewardResponse>> TaskController::RequestReward(E_TaskRewardType rewardType) {
    TaskRewardRequest request{static_cast<int32_t>(rewardType)};
    auto response = co_await ServerManager::PostDataAsync<TaskRewardResponse>(
        "/v1/task/reward", request, rewardType == E_TaskRewardType::JackPot);
    if (response.code != protocol::kCodeOk) {
        engine::Debug::LogWarning("task reward refused, code = " + std::to_string(response.code));
        co_return std::nullopt;
    }
    PlayerData& player = PlayerData::Instance();
    // The answer carries the balances after the prize, so they replace the old values; adding the
    // reward here would count it twice.
    player.Cash() = response.data.current_cash;
    player.Coin() = response.data.current_coins;
    co_return std::move(response.data);
}

// The coroutine gets a handle and its own copy of the reward, so it depends on neither `this` nor
// the caller's object while it is suspended.
engine::Task<void> TaskController::GetReward(E_TaskType taskType, TaskReward taskReward) {
    return RewardFlow(engine::Handle<TaskController>(*this), taskType, std::move(taskReward));
}

engine::Task<void> TaskController::RewardFlow(engine::Handle<TaskController> self, E_TaskType taskType,
                                              TaskReward taskReward) {
    engine::Handle<UITaskFinishPopup> notice;
    engine::Handle<UICommonSpinPopup> wheel;
    try {
        // Without a status or a track the finished level is taken as the first.
        const TaskInfo* info = self.Require().GetTaskInfo(taskType);
        const int level = (info ? info->current_level : 0) + 1;

        // Both popups are queued at once, so nothing else slips in between the notice and its wheel.
        notice = co_await UIManager::OpenUIAsync<UITaskFinishPopup>();
        engine::TaskCompletionSource<engine::Handle<UICommonSpinPopup>> wheelOpened;
        // Spawned rather than awaited, so the flow can wait for the notice to close while the
        // wheel is already requested; wheelOpened brings the handle back.
        engine::Spawn(self.Require().Scope(), OpenInto(wheelOpened));
        if (UITaskFinishPopup* open = notice.Get()) co_await open->WaitForClose();
        wheel = co_await wheelOpened;

        std::vector<SpinItem> items;
        for (const TaskRewardItem& item : taskReward.reward_list)
            items.push_back({item.reward_type, item.reward});
        // A track with current_level 0 has just finished level 1, so the last argument is false;
        // from current_level 1 the level is 2 and it is true.
        wheel.Require().Init(items, Format::Composite("{0}  LV.{1}", TaskTexts::TypeName(taskType), level),
                             level >= 2);

        // The claim is answered before the click is awaited, so the winning slot is known by the
        // time the wheel has to stop.
        std::optional<TaskRewardResponse> answer = co_await RequestReward(E_TaskRewardType::Level);
        // The player may already have closed a video wheel while the claim was on its way.
        if (UICommonSpinPopup* open = wheel.Get()) co_await open->WaitForClick();
        TaskController& controller = self.Require();
        // Started without waiting for it, so a slow reload does not hold up the wheel. It runs for
        // a refused claim too, as it comes before that check.
        controller.StartTask(ReloadStatus(self));
        // Caught at the end of this method, which logs it and closes whatever is still open.
        if (!answer) throw std::runtime_error("the level reward was refused");
        // Queued behind the wheel: it opens once the wheel has closed.
        engine::Spawn(controller.Scope(), OpenRewardPopup(*answer));

        UICommonSpinPopup* shown = wheel.Get();
        if (shown == nullptr || shown->IsClosed() || !shown->Wheeling) {
            // Closed without a spin (the video declined): the server has paid, the prize popup says so.
            co_return;
        }
        PopupSpinWheel& spinning = shown->m_SpinWheel.Require();
        // The index comes from the server, so it is checked first: a wheel of 8 slots accepts 0 to
        // 7. With any other index the spin is ended without choosing a slot, and the prize popup
        // still follows.
        if (answer->reward_index >= 0 && answer->reward_index < spinning.SlotCount()) {
            co_await shown->Select(answer->reward_index);
        } else {
            engine::Debug::LogWarning("task reward slot " + std::to_string(answer->reward_index) +
                                      " is not on the wheel");
            co_await spinning.NetworkEndWheel();
        }
        co_await engine::Delay(kLandedPauseMs);
        CloseIfOpen(wheel);
    } catch (const std::exception& error) {
        // Standard exceptions end here, so callers of GetReward do not see a failed claim. A prize
        // popup already spawned runs on its own and is not closed.
        engine::Debug::LogWarning(std::string("task level reward failed: ") + error.what());
        CloseIfOpen(notice);
        CloseIfOpen(wheel);
    }
}

engine::Task<void> TaskController::GetJackPotReward() {
    return JackPotFor(engine::Handle<TaskController>(*this));
}

// Unlike RewardFlow this lets a refusal out as an exception; UITask::ClaimJackpot catches it and
// shows a tip.
engine::Task<void> TaskController::JackPotFor(engine::Handle<TaskController> self) {
    std::optional<TaskRewardResponse> answer = co_await RequestReward(E_TaskRewardType::JackPot);
    if (!answer) throw std::runtime_error("the jackpot was refused");
    TaskController& controller = self.Require();
    // Marks the local status as claimed without a reload, so UITask::FreshSummary can disable the
    // button right afterwards.
    if (controller.m_Status) controller.m_Status->total_info.get_jackpot_reward = 1;
    co_await OpenRewardPopup(*answer);
}

// Types 0 and 1 go to the reward popup as coins or cash, 3 to 6 to the ticket prize. Any other
// type, such as 2, returns without a popup.
engine::Task<void> TaskController::OpenRewardPopup(TaskRewardResponse response) {
    constexpr int kTokens = 0;
    constexpr int kCash = 1;
    constexpr int kHourlyTicket = 3;
    constexpr int kMonthlyTicket = 6;
    if (response.reward_type == kTokens || response.reward_type == kCash) {
        RewardItem item(response.reward,
                        response.reward_type == kTokens ? E_RewardType::Coin : E_RewardType::Cash);
        co_await UIRewardPopup::Show(item, E_InterSource::taskReward, false);
    } else if (response.reward_type >= kHourlyTicket && response.reward_type <= kMonthlyTicket) {
        co_await ShowTicketPrize(std::move(response));
    }
}

engine::Task<void> TaskController::ShowTicketPrize(TaskRewardResponse response) {
    RaffleData& raffles = RaffleData::Instance();
    const int32_t type = response.ticket_info.type;
    const int32_t total = response.ticket_info.count;
    // The new total, not total plus prize: the server counted the prize in already.
    for (RaffleItemInfo& item : raffles.raffleItems)
        if (item.type == type) item.count = total;
    // The list entry and the observable counter hold the same total, so both are set. This happens
    // before the config lookup, so the count is right even when no popup can be shown.
    if (ObservableValue<int32_t>* counter = raffles.CountOf(type)) *counter = total;
    const RaffleConfig* config = nullptr;
    for (const RaffleConfig& candidate : raffles.raffleConfigs)
        if (candidate.type == type) config = &candidate;
    if (config == nullptr) {
        engine::Debug::LogWarning("no raffle " + std::to_string(type) + " for a task ticket prize");
        co_return;
    }
    co_await UIRaffleEarnPopup::Show(E_UIRaffleEarnPopupType::Cool, static_cast<int32_t>(response.reward),
                                     *config);
}

}  // namespace tindra
