/*
 * Splits a span into units, each taken as the remainder within the next larger one, and picks the
 * pattern by raffle type. For 93784 seconds a weekly raffle reads "1d 2h 3m 4s" and a daily one
 * "2h 3m 4s".
 */
#include "client/raffle/RaffleCountdown.h"

#include <algorithm>

#include "client/core/Format.h"
#include "client/raffle/RaffleData.h"

namespace tindra {

std::string RaffleCountdownText(int32_t raffleType, int64_t spanSeconds) {
    const int64_t span = std::max<int64_t>(0, spanSeconds);
    const int64_t days = span / 86400;
    const int64_t hours = span / 3600 % 24;
    const int64_t minutes = span / 60 % 60;
    const int64_t seconds = span % 60;
    const auto type = static_cast<RaffleType>(raffleType);
    if (type == RaffleType::Weekly || type == RaffleType::Monthly)
        return Format::Composite("{0}d {1}h {2}m {3}s", days, hours, minutes, seconds);
    // A type outside the enum also ends up here.
    return Format::Composite("{0}h {1}m {2}s", hours, minutes, seconds);
}

}  // namespace tindra
