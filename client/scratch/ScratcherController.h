#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "client/core/SceneSingleton.h"
#include "client/scratch/ScratchProtocol.h"
#include "client/scratch/ScratcherResult.h"
#include "engine/async/Task.h"
#include "engine/async/Timers.h"
#include "engine/core/Subscription.h"
#include "protocol/ServerResponse.h"

namespace tindra {

class UIRewardPopup;

/// Drives a card through its phases: fetches cards, waits for the cover and the cells, decides whether the
/// card needs a video, shows the reward and moves to the next card. Reports every card through one
/// endpoint, one exchange at a time in start order (m_InfoQueue). Keeps the cards the server dealt ahead so
/// the next card shows at once. Process-wide; main thread only.
class ScratcherController : public SceneSingleton<ScratcherController> {
public:
    /// Once, by the scratch screen: the first Get, the expiry timer, and the reward popup's multiplier
    /// waits for this controller's exchanges. Later calls do nothing; true for the call that started.
    bool Init();
    /// One step of the card flow; callers do not wait for it.
    engine::Task<void> UpdateData(E_ScratchDataUpdateMode mode);
    /// Done once every exchange started before the call has been answered (or given up).
    engine::Task<void> WaitExchangesSettled();

    /// The card on screen, or null.
    const ScratcherResult* CurrentResult() const { return m_Result ? &*m_Result : nullptr; }
    /// Cards received and not yet shown.
    std::size_t QueuedCount() const { return m_Results.size(); }
    /// True while the cool-down timer is armed.
    bool RestoreTimerArmed() const { return m_RestoreCancle.IsActive(); }

    /// First pause before resending a failed exchange; doubles up to kMaxRetryMs.
    static constexpr int kFirstRetryMs = 1000;
    static constexpr int kMaxRetryMs = 30000;

protected:
    void Awake() override;
    void OnSingletonDestory() override;

private:
    struct RequestInfo {
        int requestMode = 0;
        std::uint64_t id = 0;
    };
    using Envelope = protocol::ServerResponse<ScratchProtocol::ScratchResponse>;

    engine::Task<void> UpdateResult(E_ScratchDataUpdateMode mode);
    engine::Task<void> UpdateToServer(E_ScratchDataUpdateMode mode);
    engine::Task<std::optional<Envelope>> GetResponse(E_ScratchDataUpdateMode mode, bool watched);
    void ApplyResponse(E_ScratchDataUpdateMode mode, const ScratchProtocol::ScratchResponse& data);
    void CreateScratchResult(const ScratchProtocol::ScratchResponse& response);
    engine::Task<void> ShowReward(E_ScratchDataUpdateMode mode);
    engine::Task<void> WaitForRewardRecieve(engine::Handle<UIRewardPopup> popup);
    engine::Task<void> GetEasterEgg();
    void TakeNext();
    void OutOfCard();
    void CheckScratch();
    void CheckIsRvCard();
    void RegisterNextDay();
    void RegisterNextRestore(std::int32_t timeStamp);
    bool QueueHolds(std::uint64_t id) const;

    void OnScratchSuccess();
    void OnRenderFinish();
    void OnItemUpdateFinish();
    void OnDiscard();
    void OnRvFinish();
    void OnEggRvFinished();

    bool m_Initialised = false;
    bool m_RenderFinish = false;
    bool m_ItemUpdateFinish = false;
    engine::TimerHandle m_RestoreCancle;
    std::vector<ScratcherResult> m_Results;
    std::optional<ScratcherResult> m_Result;
    engine::TimerHandle m_RegestCancel;
    std::deque<RequestInfo> m_InfoQueue;
    std::uint64_t m_NextRequestId = 1;
    // The last exchange could not be settled by resending: a Get resynchronises cards and balances.
    bool m_NeedResync = false;
    std::vector<engine::Subscription> m_Subscriptions;
};

}  // namespace tindra
