#pragma once

#include <cstdint>
#include <vector>

#include "client/core/DataSingleton.h"
#include "client/net/DateTime.h"
#include "client/raffle/RaffleProtocol.h"
#include "client/state/ObservableValue.h"
#include "engine/core/Event.h"

namespace tindra {

/// Raffle types as the server numbers them; any other value is ignored wherever the type is branched on.
enum class RaffleType : int32_t { Hourly = 1, Daily = 2, Weekly = 3, Monthly = 4 };

/// The player's raffles: tickets and free entries per raffle, the next draw times, the draw results
/// still to reveal, the free-entry wheel and the raffles' settings. Filled at each login (and after an
/// account binding), kept current by the ticket exchanges and the draw countdowns. Main thread only.
class RaffleData : public DataSingleton<RaffleData> {
public:
    /// A draw time never set.
    static constexpr DateTime kNoDrawTime = FromTicks(0);

    std::vector<RaffleItemInfo> raffleItems;
    std::vector<RaffleWinnerRewardInfo> raffleRewards;
    std::vector<int32_t> raffleWheelConfigs;
    std::vector<RaffleConfig> raffleConfigs;

    ObservableValue<int32_t> HourlyRaffleCount;
    ObservableValue<int32_t> DailyRaffleCount;
    ObservableValue<int32_t> WeeklyRaffleCount;
    ObservableValue<int32_t> MonthlyRaffleCount;
    ObservableValue<int32_t> HourlyRaffleFree;
    ObservableValue<int32_t> DailyRaffleFree;
    ObservableValue<int32_t> WeeklyRaffleFree;
    ObservableValue<int32_t> MonthlyRaffleFree;

    DateTime HourlyDrawTime() const { return m_hourlyDrawTime; }
    void SetHourlyDrawTime(DateTime value) { m_hourlyDrawTime = value; }
    DateTime DailyDrawTime() const { return m_dailyDrawTime; }
    void SetDailyDrawTime(DateTime value) { m_dailyDrawTime = value; }
    DateTime MonthlyDrawTime() const { return m_monthlyDrawTime; }
    void SetMonthlyDrawTime(DateTime value) { m_monthlyDrawTime = value; }
    DateTime WeeklyDrawTime() const { return m_weeklyDrawTime; }
    void SetWeeklyDrawTime(DateTime value) { m_weeklyDrawTime = value; }

    /// Raised after every InitServerData: the lists were replaced, views built on them rebuild.
    engine::Event<> OnRefilled;

    /// Takes the user information's raffles.
    void InitServerData(const RaffleInfo& raffleInfo);

    // By raffle type; nullptr (or kNoDrawTime) for a type outside 1 to 4.
    ObservableValue<int32_t>* CountOf(int32_t type);
    ObservableValue<int32_t>* FreeOf(int32_t type);
    DateTime DrawTimeOf(int32_t type) const;
    void SetDrawTimeOf(int32_t type, DateTime value);
    /// The first item or config of that type; nullptr if there is none.
    RaffleItemInfo* FindItem(int32_t type);
    const RaffleConfig* FindConfig(int32_t type) const;

private:
    friend class DataSingleton<RaffleData>;
    RaffleData() = default;

    DateTime m_hourlyDrawTime = kNoDrawTime;
    DateTime m_dailyDrawTime = kNoDrawTime;
    DateTime m_monthlyDrawTime = kNoDrawTime;
    DateTime m_weeklyDrawTime = kNoDrawTime;
};

}  // namespace tindra
