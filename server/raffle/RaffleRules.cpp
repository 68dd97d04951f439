/*
 * Finds raffles by type and computes their draw times from anchor and period.
 */
#include "server/raffle/RaffleRules.h"

namespace tindra::server {

const RaffleKind* FindRaffle(std::int32_t type) {
    for (const RaffleKind& kind : kRaffles) {
        if (kind.type == type) return &kind;
    }
    return nullptr;
}

std::int64_t LastDrawTime(const RaffleKind& kind, std::int64_t now) {
    std::int64_t since = now - kind.anchor;
    // Division truncates toward zero, so times before the anchor need one step less: since = -1
    // gives steps = -1.
    std::int64_t steps = since / kind.period - (since % kind.period < 0 ? 1 : 0);
    return kind.anchor + steps * kind.period;
}

std::int64_t NextDrawTime(const RaffleKind& kind, std::int64_t now) {
    return LastDrawTime(kind, now) + kind.period;
}

}  // namespace tindra::server
