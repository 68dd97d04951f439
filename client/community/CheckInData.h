#pragma once

#include <vector>

#include "client/community/CheckInProtocol.h"
#include "client/core/DataSingleton.h"
#include "client/state/ObservableValue.h"

namespace tindra {

/// The daily check-in as the last user information gave it: the seven-day ladder, whether today's claim
/// is open and how many days of the ladder were claimed. A claim does not change it; the next login does.
/// Main thread only.
class CheckInData : public DataSingleton<CheckInData> {
public:
    std::vector<CheckInRewardRule> CheckInRewardRules;

    /// 1 while today's claim is open.
    ObservableValue<int>& CanCheckIn() { return m_canCheckIn; }
    /// Days already claimed in the current ladder.
    ObservableValue<int>& CheckInDay() { return m_checkInDay; }

    void InitServerData(const CheckInInfo& checkInData);

private:
    friend class DataSingleton<CheckInData>;
    CheckInData() = default;

    ObservableValue<int> m_canCheckIn{0};
    ObservableValue<int> m_checkInDay{0};
};

}  // namespace tindra
