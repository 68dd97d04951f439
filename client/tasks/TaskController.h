#pragma once

#include <optional>

#include "client/core/SceneSingleton.h"
#include "client/tasks/TaskProtocol.h"
#include "engine/async/Task.h"
#include "engine/core/Subscription.h"

namespace tindra {

/// The task service: holds the last task status from the server and counts the games' plays into it
/// between refreshes, so the task list looks current. Created on first use (it subscribes to the play
/// events of GlobalEvents then), lives for the process. Main thread only.
class TaskController : public SceneSingleton<TaskController> {
public:
    /// Fetches the status without the blocking overlay; start-up awaits it during login. Fails as the
    /// request channel does (TokenInvalidException on a rejected token).
    engine::Task<void> InitAsync();
    /// Posts "/v1/task/status" with no record; on code 0 the answer replaces the status, on any other code
    /// or an empty answer the previous status stays. Transport errors propagate. The task holds no pointer
    /// to the controller across the request.
    engine::Task<void> RequestTaskStatus(bool showBlock);
    /// The first track of the status with that type; null without a status or such a track. Valid until the
    /// status is next replaced.
    const TaskInfo* GetTaskInfo(E_TaskType type) const;
    /// Counts `count` plays into the track of `type`, unless there is no status, the lucky points reached
    /// the maximum, the track is missing or the track is finished. Never decides that a level is done.
    void AddTaskProgress(E_TaskType type, int count);
    /// Claims a level reward (no overlay) or the jackpot (behind the overlay). On code 0 the true balances
    /// take the answer's and it is handed back; any other code gives nothing. Transport errors propagate.
    static engine::Task<std::optional<TaskRewardResponse>> RequestReward(E_TaskRewardType rewardType);
    /// The level-reward flow of a finished level of `taskType`: the notice, then the wheel of
    /// `taskReward`'s slots (a video first from level 2), the claim, the landing on the won slot and the
    /// prize. Any failure logs a warning and closes both popups; it never throws.
    engine::Task<void> GetReward(E_TaskType taskType, TaskReward taskReward);
    /// Claims the jackpot and shows it; throws when the server refuses or cannot be reached, so the page
    /// can tell the player and the jackpot stays claimable.
    engine::Task<void> GetJackPotReward();
    /// Shows a claimed prize: tokens or cash in the reward popup, raffle tickets in the tickets popup.
    /// Completes once its popup is open (queued behind any open popup: do not await it from in front).
    static engine::Task<void> OpenRewardPopup(TaskRewardResponse response);
    /// The last status received; empty before the first.
    const std::optional<TaskStatus>& Status() const { return m_Status; }

protected:
    void Awake() override;
    void OnSingletonDestory() override;

private:
    static engine::Task<void> RequestStatusFor(engine::Handle<TaskController> self, bool showBlock);
    static engine::Task<void> RewardFlow(engine::Handle<TaskController> self, E_TaskType taskType,
                                         TaskReward taskReward);
    static engine::Task<void> JackPotFor(engine::Handle<TaskController> self);
    static engine::Task<void> ShowTicketPrize(TaskRewardResponse response);

    std::optional<TaskStatus> m_Status;
    engine::Subscription m_OnScratchFinished;
    engine::Subscription m_OnLottoChoosed;
    engine::Subscription m_OnSpinFinished;
    engine::Subscription m_OnBuyRaffle;
    engine::Subscription m_OnTaskFinished;
};

}  // namespace tindra
