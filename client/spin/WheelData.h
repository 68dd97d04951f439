#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "client/core/DataSingleton.h"
#include "client/spin/WheelServerProtocol.h"
#include "client/state/ObservableValue.h"
#include "engine/async/Timers.h"

namespace tindra {

/// The Lucky Spin wheel's counters and limits between exchanges: filled at login and after every spin,
/// and kept moving locally by the video-spin cool-down ticker and the daily restore. Balances live in
/// PlayerData. Created on first access, lives for the process; main thread only.
class WheelData : public DataSingleton<WheelData> {
public:
    ObservableValue<int32_t>& CurrentWheelFree() { return m_CurrentWheelFree; }
    ObservableValue<int32_t>& CurrentWheelRv() { return m_CurrentWheelRv; }

    ObservableValue<bool> RVIsCD{false};
    /// Server-clock Unix seconds at which the running cool-down ends.
    ObservableValue<int64_t> RVCDEndTime;
    /// Seconds left in the running cool-down; 0 when none is counted.
    ObservableValue<int64_t> CDSeconds;
    ObservableValue<int32_t> RVRecoverCount;
    ObservableValue<int32_t> CoinSpinCount;
    /// The slots in wheel order; none before the first fill.
    std::optional<std::vector<WheelGridInfo>> gridListInfo;
    ObservableValue<int32_t> TokenSpinNum;
    ObservableValue<int32_t> TokenSpinCost;
    ObservableValue<int32_t> RvSpinNumLmt;
    ObservableValue<int32_t> DailyFreeCount;
    ObservableValue<int32_t> CDNumLmt;
    ObservableValue<int32_t> CDStartNum;
    ObservableValue<int32_t> CDTime;
    ObservableValue<int32_t> CDAddNum;
    /// Unix seconds of the next daily reset.
    int32_t FreshTime = 0;

    /// Takes the wheel part of the user information; the server's cool-down state is used unchanged.
    void InitServerData(const WheelInfo& wheelInfo);
    /// Takes a spin answer (after PlayerData took its balances); starts a cool-down of its own when the
    /// video spins fell below the recovery threshold and the server reports none.
    void ServerDataChanged(const SpinWheelResponse& serverResponse);

    /// True while the once-a-second cool-down ticker runs.
    bool IsCounting() const { return _update.IsActive(); }
    /// True while the daily restore is pending.
    bool IsRestorePending() const { return _tomorrowObserve.IsActive(); }

private:
    friend class DataSingleton<WheelData>;
    WheelData() = default;

    void CheckShouldCountSeconds();
    void CountCDTime();
    void OnCDTick();
    void SubscribeTomorrow();
    void OnNextDayRestore();
    static int64_t ServerNow();

    ObservableValue<int32_t> m_CurrentWheelFree;
    ObservableValue<int32_t> m_CurrentWheelRv;
    engine::TimerHandle _tomorrowObserve;
    engine::TimerHandle _update;
};

}  // namespace tindra
