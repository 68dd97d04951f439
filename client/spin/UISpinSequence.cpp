// The spin sequence of the Lucky Spin tab: the exchange while the wheel turns, the landing, the balances,
// the reward popup and the won free spins played by themselves.
#include <cmath>
#include <exception>

#include "client/core/GlobalEvents.h"
#include "client/net/TokenInvalidException.h"
#include "client/rewards/UIRewardPopup.h"
#include "client/sdk/EventLogArgs.h"
#include "client/sdk/SdkBrenn.h"
#include "client/spin/UISpin.h"
#include "client/spin/UISpinRulePage.h"
#include "client/spin/WheelData.h"
#include "client/spin/WheelServerManager.h"
#include "client/state/PlayerData.h"
#include "client/ui/UITipsPopup.h"
#include "client/ui/UIToastPopup.h"
#include "engine/async/Awaitables.h"
#include "engine/core/Log.h"
#include "engine/scene/ObjectGoneException.h"
#include "engine/ui/Button.h"

namespace tindra {

namespace {

// Only std::logic_error is swallowed here, so such a failure costs the event and not the spin;
// other exceptions reach the caller.
template <typename Args>
void LogSpinEvent(const char* name, const Args& args) {
    try {
        SdkBrenn::LogEvent(name, args, E_EventPlatform::AF);
    } catch (const std::logic_error& error) {
        engine::Debug::LogWarning(std::string("Spin: event not sent, ").append(error.what()));
    }
}

RewardItem ToRewardItem(const UISpinWheelAngelInfo& info) {
    switch (info.type) {
        case UISpinWheelAngelAwardType::Money:
            return {info.valueCount, E_RewardType::Cash};
        case UISpinWheelAngelAwardType::Coin:
            return {info.valueCount, E_RewardType::Coin};
        // Leaves the switch for the return below it, which also gives any value outside the three
        // kinds a result.
        case UISpinWheelAngelAwardType::FreeSpin:
            break;
    }
    return {info.valueCount, E_RewardType::FreeSpin};
}

}  // namespace

void UISpin::OnFreeStartClick() {
    WheelData& data = WheelData::Instance();
    if (data.CurrentWheelFree().Value() > 0) {
        // Free spins go first. With none left but a video spin available, this method starts
        // nothing: that spin begins in OnAdRewarded.
        StartTask(RunSpin(WheelSpinType::Free, false));
    } else if (data.CurrentWheelRv().Value() <= 0) {
        engine::Debug::Log("Spin: no free and no video spin left");
    }
}

void UISpin::OnCoinStartClick() {
    StartTask(RunSpin(WheelSpinType::Coin, true));
}

void UISpin::OnAdRewarded() {
    if (!IsCurrentPage) return;
    LogSpinEvent("spindRvWheel", RVSpinArgs{1});
    StartTask(RunSpin(WheelSpinType::RV, false));
}

void UISpin::OnQuestionClick() {
    StartTask(UISpinRulePage::Open());
}

// Common path of the free, coin and video spins: locks the main page, checks that the spin can
// start, runs it to its last popup and unlocks the page. A spin that is not ready falls through to
// the unlock.
engine::Task<void> UISpin::RunSpin(WheelSpinType type, bool coin) {
    auto self = engine::Handle<UISpin>(this);
    SetMainPageInteractable(false);
    WheelData& data = WheelData::Instance();
    PlayerData& player = PlayerData::Instance();
    // Read once before the wait, so the amount given back equals the amount taken even if the
    // wheel data changes meanwhile.
    const int32_t cost = data.TokenSpinCost.Value();
    bool ready = spinWheel.Get() != nullptr;
    // Both balances must cover the cost: at a cost of 100, ViewCoin 120 with Coin 80 is refused.
    if (coin && (player.ViewCoin().Value() < cost || player.Coin().Value() < cost)) {
        engine::Debug::Log("Spin: too few tokens for a coin spin");
        ready = false;
    }
    if (ready) {
        if (coin) {
            // Only the shown balance drops here; Coin is not touched. From 500 at a cost of 100 it
            // shows 400, and a failed spin adds the 100 again.
            player.ViewCoin() = player.ViewCoin().Value() - cost;
            LogSpinEvent("spindPayWheel", PaySpinArgs{1});
        }
        spinWheel.Get()->StartWheelSpin();
        m_TaskRewards.clear();
        // The result is about the first spin only. A failure among the free spins it won is
        // handled in FreeSpinAutoWheel and still counts as true here, so the tokens stay spent.
        bool spun = co_await selectSpinWheel(type);
        self.Require();
        // Nothing was spent on a failed spin: the shown tokens come back.
        if (coin && !spun) player.ViewCoin() = player.ViewCoin().Value() + cost;
    }
    SetMainPageInteractable(true);
}

// Expects the wheel to be turning already: both callers start it first, so it spins during the
// exchange. Every failure except a destroyed object leaves here as the original exception, for
// ShowFailure to sort.
engine::Task<UISpinWheelAngelInfo> UISpin::SpinOnce(WheelSpinType type) {
    auto self = engine::Handle<UISpin>(this);
    std::exception_ptr failure;
    SpinWheelResponse response;
    try {
        response = co_await WheelServerManager::GetWheelSpinAwardAsync(type);
        self.Require();
        UISpinWheel& wheel = spinWheel.Require();
        int index = response.result ? response.result->reward_index : -1;
        int infos = wheel.wheelListInfo() ? static_cast<int>(wheel.wheelListInfo()->angleListInfo.size()) : 0;
        // A bad answer is thrown inside the try so it stops the wheel the same way as a failed
        // request. With 8 slots, indexes 0 to 7 pass, while 8 or a missing result (index -1) does
        // not. Fewer infos than slots is refused too, since the landed slot could lack its prize.
        if (!response.result || index < 0 || index >= wheel.SlotCount() || infos < wheel.SlotCount()) {
            throw std::runtime_error(std::string("Spin: the answer names slot ")
                                         .append(std::to_string(index))
                                         .append(" of a wheel of ")
                                         .append(std::to_string(wheel.SlotCount()))
                                         .append(" with ")
                                         .append(std::to_string(infos))
                                         .append(" infos"));
        }
    } catch (const engine::ObjectGoneException&) {
        throw;
    } catch (...) {
        // Kept for later because C++ does not allow co_await inside a catch handler, and stopping
        // the wheel has to be awaited.
        failure = std::current_exception();
    }
    if (failure) {
        // Invalid token: the channel shows its re-login popup and the wheel is left to it.
        bool tokenInvalid = false;
        try {
            std::rethrow_exception(failure);
        } catch (const TokenInvalidException&) {
            tokenInvalid = true;
        } catch (...) {
        }
        if (!tokenInvalid && spinWheel.Get()) {
            co_await spinWheel.Get()->NetworkEndWheel();
            self.Require();
        }
        std::rethrow_exception(failure);
    }
    UISpinWheel& wheel = spinWheel.Require();
    co_await wheel.SelectWheelAngel(response.result->reward_index);
    self.Require();
    // Balances and wheel data change only after the landing, so the numbers on screen do not give
    // the prize away while the wheel still turns.
    PlayerData::Instance().ServerDataChanged(response);
    WheelData::Instance().ServerDataChanged(response);
    if (response.task_reward && !response.task_reward->reward_list.empty())
        m_TaskRewards.push_back(*response.task_reward);
    // SelectWheelAngel stored this info when it chose the slot. The fallback is a coin prize of 0.
    co_return spinWheel.Require().currentSelectAngelInfo.value_or(UISpinWheelAngelInfo{});
}

// Rethrows the stored failure to sort it by type: a refusal gives a toast, an invalid token shows
// nothing here, and any other std::exception is logged and gives the network popup.
engine::Task<void> UISpin::ShowFailure(std::exception_ptr failure) {
    auto self = engine::Handle<UISpin>(this);
    std::string refusal;
    bool tokenInvalid = false;
    try {
        std::rethrow_exception(failure);
    } catch (const WheelSpinRefusedException& refused) {
        // An empty msg falls back to what(). The text also selects the branch below: if both are
        // empty, the network popup appears instead of a toast.
        refusal = refused.msg.empty() ? std::string(refused.what()) : refused.msg;
    } catch (const TokenInvalidException&) {
        tokenInvalid = true;
    } catch (const std::exception& error) {
        engine::Debug::LogWarning(std::string("Spin failed: ").append(error.what()));
    }
    if (tokenInvalid) co_return;
    if (!refusal.empty()) {
        // The network is fine; the server said why.
        UIToastPopup::Show(refusal);
        co_return;
    }
    networkPopup = co_await UITipsPopup::Show(E_UITipsPopupType::NetWork);
    self.Require();
}

engine::Task<bool> UISpin::selectSpinWheel(WheelSpinType type) {
    auto self = engine::Handle<UISpin>(this);
    std::exception_ptr failure;
    UISpinWheelAngelInfo won;
    try {
        won = co_await SpinOnce(type);
    } catch (const engine::ObjectGoneException&) {
        // With the object gone there is no page to show a failure on, so this goes up unhandled.
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    self.Require();
    if (failure) {
        co_await ShowFailure(failure);
        co_return false;
    }
    std::vector<UISpinWheelAngelInfo> list{std::move(won)};
    co_await ShowPopup(std::move(list));
    co_return true;
}

// Shows the prizes, waits until the popup closes, then either plays the free spins among them or
// ends the sequence by reporting the task rewards. An empty list skips the popup but still
// reports.
engine::Task<void> UISpin::ShowPopup(std::vector<UISpinWheelAngelInfo> list) {
    auto self = engine::Handle<UISpin>(this);
    if (!list.empty()) {
        std::vector<RewardItem> items;
        for (const auto& info : list) items.push_back(ToRewardItem(info));
        auto popup = co_await UIRewardPopup::Show(std::move(items), E_InterSource::wheelReward, false);
        if (UIRewardPopup* open = popup.Get()) co_await open->WaitForClose();
        self.Require();
    }
    float f = 0;
    for (const auto& info : list)
        if (info.type == UISpinWheelAngelAwardType::FreeSpin) f += info.valueCount;
    if (f > 0) {
        // The sum is rounded down. If that gives 0, the run plays nothing but still comes back
        // through ShowPopup, so the task rewards are reported.
        co_await FreeSpinAutoWheel(static_cast<int>(std::floor(f)));
    } else {
        ReportTaskRewards();
    }
}

void UISpin::ReportTaskRewards() {
    // Every level finished in the sequence, in order: each is claimed from its own report.
    std::vector<TaskReward> rewards = std::move(m_TaskRewards);
    m_TaskRewards.clear();
    for (const TaskReward& reward : rewards)
        GlobalEvents::OnTaskFinished.Raise(E_TaskType::LuckySpin, reward);
}

// Plays the won free spins in batches until a batch wins no more. With n = 2, landing on coins and
// on 3 free spins makes the next batch 3. Prizes gather in one list, which survives a failure in
// the middle.
engine::Task<void> UISpin::FreeSpinAutoWheel(int n) {
    auto self = engine::Handle<UISpin>(this);
    _freeSpinAutoWheeling = true;
    if (engine::Button* button = FreeButton.Get()) button->SetInteractable(false);
    SetCoinButtonUsable(false);
    std::vector<UISpinWheelAngelInfo> won;
    std::exception_ptr failure;
    try {
        while (n > 0) {
            // Only entries added by this batch are counted below; otherwise free spins already
            // played would be played again.
            std::size_t batchStart = won.size();
            co_await FreeSpinWheel(n, &won);
            n = 0;
            for (std::size_t i = batchStart; i < won.size(); ++i)
                if (won[i].type == UISpinWheelAngelAwardType::FreeSpin)
                    n += static_cast<int>(std::floor(won[i].valueCount));
        }
    } catch (const engine::ObjectGoneException&) {
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    self.Require();
    std::optional<UISpinWheelAngelInfo> coins, cash;
    for (const auto& info : won) {
        // A free spin binds to coins only because the reference needs a target; the next line
        // skips it before the total is touched.
        auto& total = info.type == UISpinWheelAngelAwardType::Coin    ? coins
                      : info.type == UISpinWheelAngelAwardType::Money ? cash
                                                                      : coins;
        if (info.type == UISpinWheelAngelAwardType::FreeSpin) continue;
        if (!total)
            total = info.DeepCopy();
        else
            total->valueCount += info.valueCount;
    }
    if (failure) co_await ShowFailure(failure);
    self.Require();
    // What the run won before a failure was paid by the server: shown so the balances catch up.
    std::vector<UISpinWheelAngelInfo> totals;
    if (coins) totals.push_back(*coins);
    if (cash) totals.push_back(*cash);
    // The totals hold no free spins, so this call cannot start another run; it ends in
    // ReportTaskRewards, even when nothing was won.
    co_await ShowPopup(std::move(totals));
    self.Require();
    _freeSpinAutoWheeling = false;
    StartTask(DelayEnableButton());
}

// Throws on the first failed spin. If the third of five fails, the first two prizes are already in
// the caller's list, which must outlive this task.
engine::Task<void> UISpin::FreeSpinWheel(int n, std::vector<UISpinWheelAngelInfo>* won) {
    auto self = engine::Handle<UISpin>(this);
    for (int i = 1; i <= n; ++i) {
        spinWheel.Require().StartWheelSpin();
        UISpinWheelAngelInfo info = co_await SpinOnce(WheelSpinType::Free);
        self.Require();
        co_await engine::Delay(500);
        self.Require();
        won->push_back(std::move(info));
    }
}

}  // namespace tindra
