/*
 * Copies the server's wheel counters into observable values and keeps them moving between answers
 * with two realtime timers. InitServerData and ServerDataChanged both store the new numbers first,
 * then let CheckShouldCountSeconds start or stop the one-second ticker and SubscribeTomorrow
 * re-arm the daily restore. The ticker measures against the server clock and grants a video spin
 * when a cool-down ends.
 */
#include "client/spin/WheelData.h"

#include <chrono>

#include "client/net/ServerManager.h"
#include "client/net/SyncTime.h"

namespace tindra {

int64_t WheelData::ServerNow() {
    return ServerManager::ServerTime().NowStamp();
}

void WheelData::InitServerData(const WheelInfo& wheelInfo) {
    const WheelConfigInfo& config = wheelInfo.config;
    DailyFreeCount = config.daily_free_count;
    TokenSpinNum = config.coin_spin_max;
    TokenSpinCost = config.coin_spin_cosh;
    RvSpinNumLmt = config.rv_spin_count;
    CDNumLmt = config.rv_recover_max;
    CDStartNum = config.rv_recover_start;
    CDTime = config.rv_recover_duration;
    CDAddNum = config.rv_recover_count;
    gridListInfo = wheelInfo.reward_list;
    RVRecoverCount = wheelInfo.rv_recover_count;
    CoinSpinCount = wheelInfo.coin_spin_count;
    m_CurrentWheelFree = wheelInfo.free_count;
    m_CurrentWheelRv = wheelInfo.rv_count;
    RVIsCD = wheelInfo.is_rv_cd == 1;
    RVCDEndTime = static_cast<int64_t>(wheelInfo.rv_cd_end_time);
    FreshTime = wheelInfo.reset_time;
    // Must follow the assignments above: it reads the cool-down flag, its end time, the recovery
    // count and its limit.
    CheckShouldCountSeconds();
    SubscribeTomorrow();
}

void WheelData::ServerDataChanged(const SpinWheelResponse& serverResponse) {
    m_CurrentWheelFree = serverResponse.user_info.current_wheel_free;
    m_CurrentWheelRv = serverResponse.user_info.current_wheel_rv;
    const WheelCurrentInfo& info = serverResponse.wheel_info;
    CoinSpinCount = info.coin_spin_count;
    RVRecoverCount = info.rv_recover_count;
    RVIsCD = info.is_rv_cd == 1;
    RVCDEndTime = static_cast<int64_t>(info.rv_cd_end_time);
    // The server starts its cool-down only on its next request; show the one it will count.
    if (!RVIsCD.Value() && m_CurrentWheelRv.Value() < CDStartNum.Value()) {
        RVIsCD = true;
        // With a threshold of 3, 2 spins left and a CDTime of 600, the end is set 600 seconds from
        // now. CheckShouldCountSeconds below clears the flag again if the recovery limit is
        // already reached.
        RVCDEndTime = ServerNow() + CDTime.Value();
    }
    FreshTime = info.reset_time;
    CheckShouldCountSeconds();
    SubscribeTomorrow();
}

void WheelData::CheckShouldCountSeconds() {
    if (RVIsCD.Value()) {
        CDSeconds = RVCDEndTime.Value() - ServerNow();
        if (CDSeconds.Value() > 0 && RVRecoverCount.Value() < CDNumLmt.Value()) {
            CountCDTime();
            return;
        }
        RVIsCD = false;
        CDSeconds = 0;
    }
    _update.Dispose();
}

void WheelData::CountCDTime() {
    // Drops any earlier ticker first, so two never run together and grant a spin twice.
    _update.Dispose();
    _update = engine::Timers::Interval(
        1.0, [this] { OnCDTick(); }, engine::TimeKind::Realtime);
}

void WheelData::OnCDTick() {
    // Recomputed from the end time instead of counted down, so late or skipped ticks cause no
    // drift.
    CDSeconds = RVCDEndTime.Value() - ServerNow();
    if (CDSeconds.Value() > 0) return;
    // One expiry grants one spin however long ago it passed; the next answer sets the true counts.
    m_CurrentWheelRv = m_CurrentWheelRv.Value() + 1;
    RVRecoverCount = RVRecoverCount.Value() + 1;
    // With a threshold of 3 and 1 spin left, the first expiry gives 2 and starts another period;
    // the second gives 3 and stops the ticker. Reaching the recovery limit stops it too.
    if (m_CurrentWheelRv.Value() < CDStartNum.Value() && RVRecoverCount.Value() < CDNumLmt.Value()) {
        RVCDEndTime = ServerNow() + CDTime.Value();
        CheckShouldCountSeconds();
        return;
    }
    RVIsCD = false;
    CDSeconds = 0;
    _update.Dispose();
}

void WheelData::SubscribeTomorrow() {
    _tomorrowObserve.Dispose();
    auto span = FromUnixSeconds(FreshTime) - ServerManager::ServerTime().Now();
    double seconds = std::chrono::duration<double>(span).count();
    // A reset time that is now or already past restores at once and leaves no timer pending; one
    // 60 seconds ahead arms a timer for 60 seconds.
    if (seconds <= 0) {
        OnNextDayRestore();
        return;
    }
    _tomorrowObserve = engine::Timers::Once(
        seconds, [this] { OnNextDayRestore(); }, engine::TimeKind::Realtime);
}

void WheelData::OnNextDayRestore() {
    m_CurrentWheelFree = DailyFreeCount.Value();
    m_CurrentWheelRv = RvSpinNumLmt.Value();
    RVIsCD = false;
}

}  // namespace tindra
