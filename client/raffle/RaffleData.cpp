/*
 * Stores the raffle lists of the user information and mirrors each item into the counter,
 * free-entry value and draw time of its type. Accessors by type map the server's integer to the
 * matching member, so callers need no switch of their own. The lists are replaced first, then the
 * values per type, and OnRefilled comes last, when its listeners can read both.
 */
#include "client/raffle/RaffleData.h"

#include "client/core/Utility.h"

namespace tindra {

void RaffleData::InitServerData(const RaffleInfo& raffleInfo) {
    raffleRewards = raffleInfo.winner_list;
    raffleItems = raffleInfo.ticker_list;
    raffleWheelConfigs = raffleInfo.free_wheel_config;
    raffleConfigs = raffleInfo.config;
    // A type missing from the list keeps its earlier values, since nothing is reset. If a type
    // appears twice, the last item sets the values here, while FindItem returns the first.
    for (const RaffleItemInfo& item : raffleItems) {
        ObservableValue<int32_t>* count = CountOf(item.type);
        // This check also covers FreeOf below, which knows the same four types.
        if (count == nullptr) continue;
        count->SetValue(item.count);
        FreeOf(item.type)->SetValue(item.has_free);
        // A draw time of 0 or less leaves the stored one in place.
        if (item.draw_time > 0) SetDrawTimeOf(item.type, Utility::UnixTimeStampToDateTime(item.draw_time));
    }
    OnRefilled.Raise();
}

// The pointer refers to a member of this object, so changes made through it reach everyone who
// reads that counter.
ObservableValue<int32_t>* RaffleData::CountOf(int32_t type) {
    switch (static_cast<RaffleType>(type)) {
        case RaffleType::Hourly:
            return &HourlyRaffleCount;
        case RaffleType::Daily:
            return &DailyRaffleCount;
        case RaffleType::Weekly:
            return &WeeklyRaffleCount;
        case RaffleType::Monthly:
            return &MonthlyRaffleCount;
    }
    return nullptr;
}

ObservableValue<int32_t>* RaffleData::FreeOf(int32_t type) {
    switch (static_cast<RaffleType>(type)) {
        case RaffleType::Hourly:
            return &HourlyRaffleFree;
        case RaffleType::Daily:
            return &DailyRaffleFree;
        case RaffleType::Weekly:
            return &WeeklyRaffleFree;
        case RaffleType::Monthly:
            return &MonthlyRaffleFree;
    }
    return nullptr;
}

// An unknown type and a draw time not yet set give the same result, so callers cannot tell them
// apart.
DateTime RaffleData::DrawTimeOf(int32_t type) const {
    switch (static_cast<RaffleType>(type)) {
        case RaffleType::Hourly:
            return m_hourlyDrawTime;
        case RaffleType::Daily:
            return m_dailyDrawTime;
        case RaffleType::Weekly:
            return m_weeklyDrawTime;
        case RaffleType::Monthly:
            return m_monthlyDrawTime;
    }
    return kNoDrawTime;
}

void RaffleData::SetDrawTimeOf(int32_t type, DateTime value) {
    switch (static_cast<RaffleType>(type)) {
        case RaffleType::Hourly:
            m_hourlyDrawTime = value;
            return;
        case RaffleType::Daily:
            m_dailyDrawTime = value;
            return;
        case RaffleType::Weekly:
            m_weeklyDrawTime = value;
            return;
        case RaffleType::Monthly:
            m_monthlyDrawTime = value;
            return;
    }
}

// The pointer leads into raffleItems; do not keep it across InitServerData, which replaces the
// list's contents.
RaffleItemInfo* RaffleData::FindItem(int32_t type) {
    for (RaffleItemInfo& item : raffleItems)
        if (item.type == type) return &item;
    return nullptr;
}

// The same limit on the pointer's lifetime applies here, with raffleConfigs.
const RaffleConfig* RaffleData::FindConfig(int32_t type) const {
    for (const RaffleConfig& config : raffleConfigs)
        if (config.type == type) return &config;
    return nullptr;
}

}  // namespace tindra
