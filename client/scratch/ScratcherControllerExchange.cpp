/*
 * Carries a card exchange from queue to screen. Each exchange takes an id, waits until its entry
 * heads m_InfoQueue, posts with paced resends, applies the answer and only then pops the entry, so
 * answers are applied in start order. An answer updates balances and counts and may append dealt
 * cards to m_Results; the reward methods read m_Result and lower the shown count once the popup
 * has closed. When a resend would be pointless or could settle twice, m_NeedResync makes the
 * exchange end by starting a Get.
 */
#include <algorithm>
#include <string>

#include "client/core/GlobalEvents.h"
#include "client/net/ServerManager.h"
#include "client/rewards/UIRewardPopup.h"
#include "client/scratch/ScratcherController.h"
#include "client/scratch/ScratcherData.h"
#include "client/scratch/ScratcherEventSystems.h"
#include "client/scratch/ScratcherResultCreater.h"
#include "client/scratch/UITutorialScratch.h"
#include "client/sdk/EventLogArgs.h"
#include "client/sdk/SdkBrenn.h"
#include "client/state/GameConfig.h"
#include "client/state/LocalStorage.h"
#include "client/state/PlayerData.h"
#include "client/state/ScratcherConfig.h"
#include "client/tasks/TaskProtocol.h"
#include "client/ui/UIManager.h"
#include "engine/async/Awaitables.h"
#include "engine/core/Log.h"
#include "engine/scene/ObjectGoneException.h"

// The exchange half of ScratcherController: the request queue, sending with paced resends, applying the
// answer, the cards of an answer and the reward.

namespace tindra {

namespace {

constexpr const char* kScratchApi = "/v1/scratch/action";

// Codes the server will never accept for the same request: resending would stall the tab for ever.
bool NeverAccepted(int code) {
    return code == 1051 || code == 1052 || code == 1053;
}

// The transport's text of a request that provably never reached the server: nothing was handled there.
bool NeverLeft(const std::string& text) {
    // Matched as substrings; a failure with other wording counts as possibly arrived, the cautious
    // side for a settling request.
    for (const char* marker : {"Connection refused", "Couldn't connect", "Failed to connect",
                               "Could not resolve", "Couldn't resolve"})
        if (text.find(marker) != std::string::npos) return true;
    return false;
}

// A Finish, Discard or easter egg settles something on the server; a Get only reads.
bool Settles(E_ScratchDataUpdateMode mode) {
    return mode != E_ScratchDataUpdateMode::Get;
}

// A logic_error stops here because the caller's entry is already queued: escaping would leave it
// at the head and hold up the exchanges behind it.
void LogFinish(bool watched) {
    try {
        if (watched)
            SdkBrenn::LogEvent("scrhdRvCard", RVScratchArgs{}, E_EventPlatform::AF);
        else
            SdkBrenn::LogEvent("scrhdFreeCard", FreeScratchArgs{}, E_EventPlatform::AF);
    } catch (const std::logic_error& error) {
        engine::Debug::LogWarning(std::string("scratch event not logged: ") + error.what());
    }
}

}  // namespace

bool ScratcherController::QueueHolds(std::uint64_t id) const {
    return std::any_of(m_InfoQueue.begin(), m_InfoQueue.end(),
                       [id](const RequestInfo& r) { return r.id == id; });
}

engine::Task<void> ScratcherController::WaitExchangesSettled() {
    // Ids grow by one per exchange, so this is the newest one started. With m_NextRequestId at 4,
    // the wait ends when the queue is empty or its head is 4 or higher; exchanges started
    // meanwhile do not prolong it.
    std::uint64_t last = m_NextRequestId - 1;
    engine::Handle<ScratcherController> self(*this);
    engine::WaitUntil settled([self, last] {
        const ScratcherController& controller = self.Require();
        return controller.m_InfoQueue.empty() || controller.m_InfoQueue.front().id > last;
    });
    co_await settled;
}

engine::Task<void> ScratcherController::UpdateToServer(E_ScratchDataUpdateMode mode) {
    std::uint64_t id = m_NextRequestId++;
    m_InfoQueue.push_back({static_cast<int>(mode), id});
    engine::Handle<ScratcherController> self(*this);
    // Relies on this call's own entry staying queued while it waits, since front() needs a
    // non-empty queue.
    engine::WaitUntil atHead([self, id] { return self.Require().m_InfoQueue.front().id == id; });
    co_await atHead;

    ScratcherData& data = ScratcherData::Instance();
    if (mode == E_ScratchDataUpdateMode::Finish) LogFinish(data.RvWatched().Value());
    // The watched flag goes with the request: read before Reset clears it.
    bool watched = data.RvWatched().Value();
    data.Reset(mode);
    // Raised before the request goes out, so subscribers need not wait for the answer or its
    // resends.
    if (mode == E_ScratchDataUpdateMode::Finish) GlobalEvents::OnScratchFinished.Raise();
    // Cleared per exchange, so the check at the end speaks of this one alone.
    m_NeedResync = false;
    std::optional<Envelope> response;
    try {
        response = co_await GetResponse(mode, watched);
    } catch (...) {
        m_InfoQueue.pop_front();
        throw;
    }
    if (response) ApplyResponse(mode, response->data);
    // Popped after the answer is applied, so the next exchange and WaitExchangesSettled see the
    // new state. A null response pops as well, or the queue would stand still.
    m_InfoQueue.pop_front();
    if (m_NeedResync) StartTask(UpdateData(E_ScratchDataUpdateMode::Get));
}

// Loops until an answer with kCodeOk, which is the only envelope returned. nullopt means given up:
// either the token is invalid, or m_NeedResync is set.
engine::Task<std::optional<ScratcherController::Envelope>> ScratcherController::GetResponse(
    E_ScratchDataUpdateMode mode, bool watched) {
    int pauseMs = kFirstRetryMs;
    for (;;) {
        ScratchProtocol::ScratchRequest request{static_cast<int32_t>(mode), watched ? 1 : 0};
        // Both start afresh for each attempt, so an earlier failure cannot decide this one.
        int code = 0;
        bool mayHaveArrived = false;
        try {
            Envelope envelope = co_await ServerManager::PostDataAsync<ScratchProtocol::ScratchResponse>(
                kScratchApi, request, false);
            if (envelope.code == protocol::kCodeOk) co_return envelope;
            // mayHaveArrived stays false here: the server did answer, so even a Finish is sent
            // again unless NeverAccepted lists the code.
            code = envelope.code;
            engine::Debug::LogWarning("scratch exchange: code not right, " + std::to_string(code));
        } catch (const TokenInvalidException&) {
            // Leaves m_NeedResync false, so no Get follows.
            co_return std::nullopt;
        } catch (const engine::ObjectGoneException&) {
            // Caught ahead of std::exception so that it ends the exchange instead of counting as a
            // failed send.
            throw;
        } catch (const std::exception& error) {
            mayHaveArrived = !NeverLeft(error.what());
            engine::Debug::LogWarning(std::string("scratch exchange failed: ") + error.what());
        }
        // A lost answer to a settling request: the server may have settled it and its duplicate window is
        // far shorter than our time-out, so a resend could settle the next card. Ask what is true instead.
        if (NeverAccepted(code) || (mayHaveArrived && Settles(mode))) {
            m_NeedResync = true;
            co_return std::nullopt;
        }
        // C++ forbids co_await inside a catch handler, so the handlers above only note the failure
        // and the pause happens here.
        co_await engine::Delay(pauseMs, engine::TimeKind::Realtime);
        // Pauses run 1000, 2000, 4000, 8000, 16000 ms and then stay at 30000.
        pauseMs = std::min(pauseMs * 2, kMaxRetryMs);
    }
}

void ScratcherController::ApplyResponse(E_ScratchDataUpdateMode mode,
                                        const ScratchProtocol::ScratchResponse& data) {
    ScratcherData& scratch = ScratcherData::Instance();
    PlayerData::Instance().Cash() = data.user_info.current_cash;
    PlayerData::Instance().Coin() = data.user_info.current_coins;
    scratch.SetFreshTime(FromUnixSeconds(data.scratch_info.card_expired_time));
    RegisterNextDay();
    scratch.Count() = data.user_info.current_scratch_count;
    // Other modes leave the shown count alone: after a Finish it falls in ShowReward or
    // WaitForRewardRecieve. With 5 cards and one finished, Count can already be 4 while the screen
    // still shows 5 behind the popup.
    if (mode == E_ScratchDataUpdateMode::Get) scratch.ViewCount() = scratch.Count().Value();
    if (scratch.Count().Value() <= 0) {
        // With no cards left, the current card goes along with those dealt ahead, so CurrentResult
        // returns null. The cool-down timer is armed only if the server reports one.
        m_Result.reset();
        m_Results.clear();
        if (data.scratch_info.is_cd == 1) RegisterNextRestore(data.scratch_info.cd_end_time);
        return;
    }
    if (mode == E_ScratchDataUpdateMode::EasterEgg) {
        auto config = GameConfig::GetConfig<ScratcherConfig>();
        // The egg's cards count as free ones, so they come before any rewarded-video card; without
        // a config there are none.
        scratch.FreeCount() = config ? config->eggCardCount : 0;
    }
    // With 2 cards held and a count of 5 the answer's cards are appended; with 5 held they are
    // ignored.
    if (static_cast<int>(m_Results.size()) < scratch.Count().Value()) CreateScratchResult(data);
}

// Appends the answer's cards in server order behind those already waiting. The lucky icon is not
// part of the answer: it is drawn here, on the client.
void ScratcherController::CreateScratchResult(const ScratchProtocol::ScratchResponse& response) {
    ScratcherResultCreater& creater = ScratcherResultCreater::Instance();
    creater.ClearFirstCache();
    bool taskDone = response.task_reward && !response.task_reward->reward_list.empty();
    for (const ScratchProtocol::CardInfo& card : response.card_list) {
        ScratcherResult result;
        result.cashReward = card.result.cash_reward;
        result.coinReward = card.result.coin_reward;
        result.coverMatchCount = card.result.cover_match_count;
        result.coverReward = card.cover_info.reward;
        result.needMatchCount = card.cover_info.need_match_count;
        result.winCoverReward = card.result.win_cover_reward == 1;
        result.rewardType = card.cover_info.reward_type;
        if (taskDone) GlobalEvents::OnTaskFinished.Raise(E_TaskType::Scratch, *response.task_reward);
        for (const ScratchProtocol::ScratchReward& wire : card.result.reward_list)
            result.rewardList.push_back({wire.reward, wire.reward_type});
        ItemViewData lucky = creater.RandomThemeIcon();
        creater.AddToChache(lucky.theme, lucky.index);
        result.luckyIconTheme = lucky.theme;
        result.luckyIconIndex = lucky.index;
        m_Results.push_back(std::move(result));
    }
}

// Returns once the popup is shown, not once it is closed; WaitForRewardRecieve follows the closing
// in its own task. Without a popup OnRewardRecived is raised at once, in every mode.
engine::Task<void> ScratcherController::ShowReward(E_ScratchDataUpdateMode mode) {
    if (mode != E_ScratchDataUpdateMode::Finish || !m_Result ||
        (m_Result->cashReward <= 0 && m_Result->coinReward <= 0)) {
        // A finished card paying nothing is settled on screen now: no popup will lower the count later.
        if (mode == E_ScratchDataUpdateMode::Finish && m_Result) {
            ScratcherData& data = ScratcherData::Instance();
            data.ViewCount() = data.ViewCount().Value() - 1;
        }
        ScratcherEventSystems::OnRewardRecived.Raise();
        co_return;
    }
    // The guard above leaves at least one amount positive, so the list is never empty; 0 cash and
    // 50 coins give a single Coin item.
    std::vector<RewardItem> list;
    if (m_Result->cashReward > 0) list.emplace_back(m_Result->cashReward, E_RewardType::Cash);
    if (m_Result->coinReward > 0)
        list.emplace_back(static_cast<float>(m_Result->coinReward), E_RewardType::Coin);
    engine::Handle<UIRewardPopup> popup =
        co_await UIRewardPopup::Show(std::move(list), E_InterSource::cardReward, m_Result->winCoverReward);
    StartTask(WaitForRewardRecieve(popup));
}

engine::Task<void> ScratcherController::WaitForRewardRecieve(engine::Handle<UIRewardPopup> popup) {
    // A popup that is already gone counts as closed.
    if (UIRewardPopup* open = popup.Get()) co_await open->WaitForClose();
    ScratcherData& data = ScratcherData::Instance();
    data.ViewCount() = data.ViewCount().Value() - 1;
    if (!PlayerData::Instance().IsOrganicPlayer().Value() && !LocalStorage::GoldTutorialShowed()) {
        UIManager::OpenUI<UITutorialGold>();
        LocalStorage::SetGoldTutorialShowed(true);
    }
    // Raised last, so subscribers read the lowered count.
    ScratcherEventSystems::OnRewardRecived.Raise();
}

// Shows the promised cards first and asks the server for them only after the popup closes. The
// amount is the same eggCardCount that ApplyResponse later puts into FreeCount.
engine::Task<void> ScratcherController::GetEasterEgg() {
    ScratcherData::Instance().ViewCount() = 0;
    auto config = GameConfig::GetConfig<ScratcherConfig>();
    float cards = static_cast<float>(config ? config->eggCardCount : 0);
    engine::Handle<UIRewardPopup> popup = co_await UIRewardPopup::Show(
        RewardItem(cards, E_RewardType::ScratchCard), E_InterSource::cardReward, false);
    if (UIRewardPopup* open = popup.Get()) co_await open->WaitForClose();
    co_await UpdateData(E_ScratchDataUpdateMode::EasterEgg);
    // Cleared only after the exchange step, so the egg still reads as open while that runs.
    ScratcherData::Instance().IsEgg() = false;
}

}  // namespace tindra
