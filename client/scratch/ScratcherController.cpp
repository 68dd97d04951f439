/*
 * Leads from one scratch card to the next, driven by ScratcherEventSystems. A finished or
 * discarded card, or a timer, starts UpdateData; UpdateResult then moves the next card from the
 * queue m_Results into m_Result, and an event announces either that card or that none is left.
 * Once rendering and items have both reported back, CheckScratch decides whether the card can be
 * scratched at once or is an rv card. Two timers ask for cards again, at the expiry and at the end
 * of the cool-down.
 */
#include "client/scratch/ScratcherController.h"

#include <random>

#include "client/core/GlobalEvents.h"
#include "client/net/ServerManager.h"
#include "client/rewards/RewardManager.h"
#include "client/scratch/ScratcherData.h"
#include "client/scratch/ScratcherEventSystems.h"
#include "client/scratch/UITutorialScratch.h"
#include "client/state/GameConfig.h"
#include "client/state/LocalStorage.h"
#include "client/state/ScratcherConfig.h"
#include "client/ui/UIManager.h"
#include "engine/async/Awaitables.h"
#include "engine/core/Log.h"
#include "engine/scene/ObjectGoneException.h"

// The card flow of ScratcherController: phases, readiness, the card kind and the timers. The exchange
// with the server is in ScratcherControllerExchange.cpp.

namespace tindra {

namespace {

float DrawUnit() {
    static std::mt19937 generator{std::random_device{}()};
    // Both ends included: a rate of 1 always hits, a rate of 0 only on an exact 0.
    std::uniform_int_distribution<std::uint32_t> draw(0, 1u << 24);
    // A float holds every whole number up to 2^24 exactly, so the division starts from an
    // unrounded draw.
    return static_cast<float>(draw(generator)) / static_cast<float>(1u << 24);
}

ScratcherConfig& Config() {
    // Its default rates apply while no ScratcherConfig is available, so callers need no null
    // check.
    static ScratcherConfig fallback;
    auto config = GameConfig::GetConfig<ScratcherConfig>();
    return config ? *config : fallback;
}

engine::Task<void> WaitSettledFor(engine::Handle<ScratcherController> self) {
    return self.Require().WaitExchangesSettled();
}

}  // namespace

void ScratcherController::Awake() {
    using E = ScratcherEventSystems;
    m_Subscriptions.push_back(E::OnScratchSuccess.Subscribe([this] { OnScratchSuccess(); }));
    m_Subscriptions.push_back(E::OnRenderFinish.Subscribe([this] { OnRenderFinish(); }));
    m_Subscriptions.push_back(E::OnItemUpdateFinish.Subscribe([this] { OnItemUpdateFinish(); }));
    m_Subscriptions.push_back(E::OnDiscard.Subscribe([this] { OnDiscard(); }));
    m_Subscriptions.push_back(E::OnRVFinish.Subscribe([this] { OnRvFinish(); }));
    m_Subscriptions.push_back(E::OnEggRvFinished.Subscribe([this] { OnEggRvFinished(); }));
}

void ScratcherController::OnSingletonDestory() {
    // The handlers capture this, so they must be dropped before the controller goes.
    m_Subscriptions.clear();
    RewardManager::SetCardSettledWait({});
}

bool ScratcherController::Init() {
    if (m_Initialised) return false;
    m_Initialised = true;
    engine::Handle<ScratcherController> self(*this);
    // Captures a handle instead of this, because RewardManager keeps the callback.
    RewardManager::SetCardSettledWait([self] { return WaitSettledFor(self); });
    StartTask(UpdateData(E_ScratchDataUpdateMode::Get));
    RegisterNextDay();
    return true;
}

engine::Task<void> ScratcherController::UpdateData(E_ScratchDataUpdateMode mode) {
    co_await UpdateResult(mode);
    if (mode == E_ScratchDataUpdateMode::Discard) ScratcherEventSystems::OnDiscarded.Raise();
    if (m_Result) {
        // Works on a copy, since a handler may start another step that replaces m_Result while the
        // event is still running.
        ScratcherResult shown = *m_Result;
        ScratcherEventSystems::OnScratcherDataUpdateFinish.Raise(shown);
    } else if (mode != E_ScratchDataUpdateMode::EasterEgg) {
        // An easter egg request that brings no card raises neither event here.
        OutOfCard();
    }
}

engine::Task<void> ScratcherController::UpdateResult(E_ScratchDataUpdateMode mode) {
    using M = E_ScratchDataUpdateMode;
    try {
        if (mode == M::Get || mode == M::EasterEgg) {
            if (mode == M::Get) ScratcherEventSystems::OnWillGet.Raise();
            // Cards still queued are dropped, so the next one comes from the new answer.
            m_Results.clear();
            co_await UpdateToServer(mode);
            TakeNext();
            co_return;
        }
        if (mode == M::Discard) {
            ScratcherData::Instance().ViewCount() = ScratcherData::Instance().ViewCount().Value() - 1;
            co_await engine::NextFrame();
        }
        co_await ShowReward(mode);
        // With a card in the queue and a count of at least 2, the next card is taken at once and
        // the server hears of the last one in the background. With a count of 1 or an empty queue,
        // the step waits for the answer first.
        if (!m_Results.empty() && ScratcherData::Instance().Count().Value() >= 2) {
            TakeNext();
            StartTask(UpdateToServer(mode));
            co_return;
        }
        co_await UpdateToServer(mode);
        TakeNext();
    } catch (const engine::ObjectGoneException&) {
        // A vanished object ends the step; it must not be taken for an empty card supply.
        throw;
    } catch (const std::exception& error) {
        engine::Debug::LogWarning(std::string("scratch step failed: ") + error.what());
        // Clears the old card after a failure, so that UpdateData does not show it again.
        m_Result.reset();
    }
}

void ScratcherController::TakeNext() {
    if (m_Results.empty()) {
        // An empty result is how UpdateData learns that no card is left.
        m_Result.reset();
        return;
    }
    m_Result = m_Results.front();
    m_Results.erase(m_Results.begin());
}

void ScratcherController::OutOfCard() {
    // The expiry timer sets this flag before its Get, which decides the event raised here.
    if (ScratcherData::Instance().IsEgg().Value())
        ScratcherEventSystems::OnEasterEgg.Raise();
    else
        ScratcherEventSystems::OnScratchOut.Raise();
}

void ScratcherController::OnRenderFinish() {
    m_RenderFinish = true;
    if (!LocalStorage::ScratchTutorialShowed()) {
        UIManager::OpenUI<UITutorialScratch>();
        LocalStorage::SetScratchTutorialShowed(true);
    }
    CheckScratch();
}

void ScratcherController::OnItemUpdateFinish() {
    m_ItemUpdateFinish = true;
    CheckScratch();
}

void ScratcherController::CheckScratch() {
    // The two reports may come in either order; the second one passes. Both flags are then
    // cleared, so the next card needs two new reports.
    if (!m_RenderFinish || !m_ItemUpdateFinish) return;
    m_RenderFinish = m_ItemUpdateFinish = false;
    ScratcherEventSystems::OnScratchPrepare.Raise();
    CheckIsRvCard();
}

void ScratcherController::CheckIsRvCard() {
    ScratcherData& data = ScratcherData::Instance();
    if (!ScratcherData::IsRvCard()) {
        // Free cards are used up before any draw: with a FreeCount of 2, two cards are ready at
        // once and leave 0, and the third is the first to draw against rvCardRate.
        if (data.FreeCount().Value() <= 0) {
            if (DrawUnit() <= Config().rvCardRate) ScratcherData::SetIsRvCard(true);
        } else {
            data.FreeCount() = data.FreeCount().Value() - 1;
        }
    }
    // Also reached by a card whose mark was already set, without a new draw.
    if (ScratcherData::IsRvCard()) {
        ScratcherEventSystems::OnRvPrepare.Raise();
        // A draw above the rate leaves the mark in place, and the card becomes ready only through
        // OnRvFinish.
        if (DrawUnit() > Config().luckyCardRate) return;
        ScratcherData::SetIsRvCard(false);
        ScratcherEventSystems::OnLuckyBounus.Raise();
        // The ad panel's bonus raises OnScratchReady when it has played.
        return;
    }
    ScratcherEventSystems::OnScratchReady.Raise();
}

void ScratcherController::OnRvFinish() {
    ScratcherData::Instance().RvWatched() = true;
    // Cleared so that the next card is decided afresh.
    ScratcherData::SetIsRvCard(false);
    ScratcherEventSystems::OnScratchReady.Raise();
}

void ScratcherController::OnScratchSuccess() {
    StartTask(UpdateData(E_ScratchDataUpdateMode::Finish));
}

void ScratcherController::OnDiscard() {
    StartTask(UpdateData(E_ScratchDataUpdateMode::Discard));
}

void ScratcherController::OnEggRvFinished() {
    StartTask(GetEasterEgg());
}

void ScratcherController::RegisterNextDay() {
    // Drops the earlier plan first, so that at most one expiry timer is pending.
    m_RegestCancel.Dispose();
    // An answer without an expiry would fire at once and ask again for ever: no refresh instead.
    if (ScratcherData::Instance().FreshTime().time_since_epoch().count() <= 0) {
        engine::Debug::LogWarning("scratch cards: no expiry time, no refresh planned");
        return;
    }
    auto left = ScratcherData::Instance().FreshTime() - ServerManager::ServerTime().Now();
    // An expiry already past gives 0 seconds instead of a negative delay.
    double seconds = std::max(0.0, std::chrono::duration<double>(left).count());
    m_RegestCancel = engine::Timers::Once(seconds, [this] {
        // Set before the request, so that an answer without cards leads OutOfCard to the easter
        // egg.
        ScratcherData::Instance().IsEgg() = true;
        StartTask(UpdateData(E_ScratchDataUpdateMode::Get));
    });
}

void ScratcherController::RegisterNextRestore(std::int32_t timeStamp) {
    // The old timer goes even when no new one follows below.
    m_RestoreCancle.Dispose();
    ScratcherData& data = ScratcherData::Instance();
    data.SetRestoreTime(FromUnixSeconds(timeStamp));
    // A cool-down ending at or after the expiry is covered by the expiry timer's Get: one Get, not two.
    if (data.RestoreTime() >= data.FreshTime()) return;
    auto left = data.RestoreTime() - ServerManager::ServerTime().Now();
    double seconds = std::max(0.0, std::chrono::duration<double>(left).count());
    m_RestoreCancle =
        engine::Timers::Once(seconds, [this] { StartTask(UpdateData(E_ScratchDataUpdateMode::Get)); });
}

}  // namespace tindra
