#pragma once

#include <cstdint>

#include "client/scratch/ScratchProtocol.h"
#include "server/scratch/ScratchRules.h"

namespace tindra::server {

/// An account's card counters for one server day. Plain values; ScratchStore keeps them.
struct ScratchSupply {
    std::int64_t day = 0;          // StartOfDay of the day the counters belong to; 0 before the first
    std::int32_t usedToday = 0;    // batch cards finished or discarded today
    std::int32_t batchLeft = 0;    // cards left of the current batch
    std::int64_t coolDownEnd = 0;  // when the next batch comes; 0 when none is cooling down
    std::int64_t eggDay = 0;       // StartOfDay of the day the egg was last taken
    std::int32_t eggLeft = 0;      // egg cards left; used before the batch's

    std::int32_t CardsLeft() const { return batchLeft + eggLeft; }
    bool operator==(const ScratchSupply&) const = default;
};

/// Brings the counters to `now`: a new server day starts a fresh first batch (and returns true: the
/// cards dealt before expire); a cool-down that has ended brings the next batch.
bool AdvanceSupply(ScratchSupply& supply, std::int64_t now, const ScratchRules& rules);

/// Counts one card as used (finished or discarded): egg cards first; the batch's last card starts the
/// cool-down unless the day's cards are all used.
void UseCard(ScratchSupply& supply, std::int64_t now, const ScratchRules& rules);

/// Whether the easter egg was taken on the server day of `now`.
bool EggTakenToday(const ScratchSupply& supply, std::int64_t now);

/// Gives the egg's cards for the day of `now`.
void TakeEgg(ScratchSupply& supply, std::int64_t now, const ScratchRules& rules);

/// Cool-down and expiry as the answers carry them. With the day's cards all used the supply cools down
/// until the next day; a cool-down never reaches past the next day, when a new batch comes anyway.
ScratchProtocol::ScratchInfo SupplyInfo(const ScratchSupply& supply, std::int64_t now,
                                        const ScratchRules& rules);

}  // namespace tindra::server
