/*
 * Keeps the server's task status and advances its counters locally as play events arrive. Awake
 * connects those events to AddTaskProgress, which edits the stored status in place, and a later
 * successful request replaces the whole status, local counts included. A finished task with
 * rewards starts the reward flow from the same set of subscriptions.
 */
#include "client/tasks/TaskController.h"

#include <algorithm>
#include <string>

#include "client/core/GlobalEvents.h"
#include "client/net/ServerManager.h"
#include "engine/core/Log.h"

namespace tindra {

engine::Task<void> TaskController::InitAsync() {
    return RequestTaskStatus(false);
}

engine::Task<void> TaskController::RequestTaskStatus(bool showBlock) {
    return RequestStatusFor(engine::Handle<TaskController>(*this), showBlock);
}

engine::Task<void> TaskController::RequestStatusFor(engine::Handle<TaskController> self, bool showBlock) {
    auto response = co_await ServerManager::PostDataAsync<TaskStatus>("/v1/task/status", showBlock);
    // Resolved only after the await, because the controller may be destroyed while the request is
    // running.
    TaskController& controller = self.Require();
    // An answer that does not decode has already failed the request; a refusal, or a status without
    // anything in it, keeps the one we have.
    if (response.code != protocol::kCodeOk || response.data == TaskStatus{}) {
        engine::Debug::LogWarning("task status kept, answer code = " + std::to_string(response.code));
        co_return;
    }
    controller.m_Status = std::move(response.data);
}

namespace {

// Templated so that one search serves both the const lookup and the mutable one; the result points
// into the list itself, so edits through it change the stored status.
template <typename Tracks>
auto FindTrack(Tracks& tracks, E_TaskType type) -> decltype(&*tracks.begin()) {
    auto found = std::find_if(tracks.begin(), tracks.end(), [type](const TaskInfo& info) {
        return info.type == static_cast<int32_t>(type);
    });
    return found == tracks.end() ? nullptr : &*found;
}

}  // namespace

const TaskInfo* TaskController::GetTaskInfo(E_TaskType type) const {
    return m_Status ? FindTrack(m_Status->task_list, type) : nullptr;
}

void TaskController::AddTaskProgress(E_TaskType type, int count) {
    if (!m_Status) return;
    // Once the overall level is at its maximum, counting stops for every track, even unfinished
    // ones.
    if (m_Status->total_info.current_level >= m_Status->total_info.max_level) return;
    TaskInfo* info = FindTrack(m_Status->task_list, type);
    if (info == nullptr || info->current_level >= info->max_level) return;
    // The sum is not capped and current_level stays put, so a spin event with count 5 takes a
    // track from 8 to 13 whatever its goal.
    info->current_count += count;
}

// The callbacks capture a raw this, so the subscriptions must not outlive the controller;
// OnSingletonDestory disposes them.
void TaskController::Awake() {
    m_OnScratchFinished =
        GlobalEvents::OnScratchFinished.Subscribe([this] { AddTaskProgress(E_TaskType::Scratch, 1); });
    m_OnLottoChoosed =
        GlobalEvents::OnLottoChoosed.Subscribe([this] { AddTaskProgress(E_TaskType::Lotto, 1); });
    m_OnSpinFinished = GlobalEvents::OnSpinFinished.Subscribe(
        [this](int count) { AddTaskProgress(E_TaskType::LuckySpin, count); });
    m_OnBuyRaffle = GlobalEvents::OnBuyRaffle.Subscribe(
        [this](int count) { AddTaskProgress(E_TaskType::Raffle, count); });
    m_OnTaskFinished =
        GlobalEvents::OnTaskFinished.Subscribe([this](E_TaskType type, const TaskReward& reward) {
            // GetReward takes the reward by value, so the flow owns a copy and does not depend on
            // the event's reference after this callback returns.
            if (!reward.reward_list.empty()) StartTask(GetReward(type, reward));
        });
}

void TaskController::OnSingletonDestory() {
    m_OnScratchFinished.Dispose();
    m_OnLottoChoosed.Dispose();
    m_OnSpinFinished.Dispose();
    m_OnBuyRaffle.Dispose();
    m_OnTaskFinished.Dispose();
}

}  // namespace tindra
