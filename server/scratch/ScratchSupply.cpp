/*
 * Moves the card counters through batches, cool-downs and day changes, working only on the values
 * passed in. AdvanceSupply has to run first for the same `now`, because UseCard and SupplyInfo
 * don't check which day the counters belong to.
 */
#include "server/scratch/ScratchSupply.h"

#include <algorithm>

#include "server/core/ServerClock.h"

namespace tindra::server {

bool AdvanceSupply(ScratchSupply& supply, std::int64_t now, const ScratchRules& rules) {
    const std::int64_t today = StartOfDay(now);
    const bool newDay = supply.day != today;
    if (newDay) {
        supply.day = today;
        supply.usedToday = 0;
        supply.batchLeft = std::min(rules.batchCards, rules.dailyCards);
        supply.coolDownEnd = 0;
        // Unused egg cards lapse here, while eggDay stays: EggTakenToday compares it with today,
        // so an old value already means not taken.
        supply.eggLeft = 0;
    }
    if (supply.coolDownEnd != 0 && now >= supply.coolDownEnd) {
        // After 20 of 30 cards this gives min(10, 10) = 10; with a daily limit of 25 it would give
        // 5.
        supply.batchLeft = std::min(rules.batchCards, rules.dailyCards - supply.usedToday);
        supply.coolDownEnd = 0;
    }
    return newDay;
}

void UseCard(ScratchSupply& supply, std::int64_t now, const ScratchRules& rules) {
    if (supply.eggLeft > 0) {
        --supply.eggLeft;
        return;
    }
    // With nothing left, no card is counted and a running cool-down is not restarted.
    if (supply.batchLeft <= 0) return;
    --supply.batchLeft;
    ++supply.usedToday;
    // The 10th card starts a cool-down; the 30th leaves coolDownEnd at 0, so only a new day
    // refills.
    if (supply.batchLeft == 0 && supply.usedToday < rules.dailyCards) {
        supply.coolDownEnd = now + rules.coolDownSeconds;
    }
}

bool EggTakenToday(const ScratchSupply& supply, std::int64_t now) {
    return supply.eggDay == StartOfDay(now);
}

void TakeEgg(ScratchSupply& supply, std::int64_t now, const ScratchRules& rules) {
    supply.eggDay = StartOfDay(now);
    supply.eggLeft += rules.eggCards;
}

ScratchProtocol::ScratchInfo SupplyInfo(const ScratchSupply& supply, std::int64_t now,
                                        const ScratchRules& rules) {
    const std::int64_t nextDay = NextMidnight(now);
    ScratchProtocol::ScratchInfo info;
    info.card_expired_time = static_cast<std::int32_t>(nextDay);
    std::int64_t coolDownEnd = 0;
    if (supply.CardsLeft() == 0 && supply.usedToday >= rules.dailyCards) {
        coolDownEnd = nextDay;
    } else if (supply.coolDownEnd > now) {
        // A batch used up 600 seconds before midnight shows 600 seconds of waiting, not 1800.
        coolDownEnd = std::min(supply.coolDownEnd, nextDay);
    }
    info.is_cd = coolDownEnd != 0 ? 1 : 0;
    info.cd_end_time = static_cast<std::int32_t>(coolDownEnd);
    return info;
}

}  // namespace tindra::server
