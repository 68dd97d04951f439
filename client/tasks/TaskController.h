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
    /// The last status received; empty before the first.
    const std::optional<TaskStatus>& Status() const { return m_Status; }

protected:
    void Awake() override;
    void OnSingletonDestory() override;

private:
    static engine::Task<void> RequestStatusFor(engine::Handle<TaskController> self, bool showBlock);

    std::optional<TaskStatus> m_Status;
    engine::Subscription m_OnScratchFinished;
    engine::Subscription m_OnLottoChoosed;
    engine::Subscription m_OnSpinFinished;
    engine::Subscription m_OnBuyRaffle;
};

}  // namespace tindra
