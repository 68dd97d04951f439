/*
 * Adds the two offsets to the system clock and finds UTC day boundaries by plain arithmetic on
 * Unix seconds.
 */
#include "server/core/ServerClock.h"

#include <chrono>

namespace tindra::server {

std::int64_t ServerClock::Now() const {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(now).count() + m_Offset + m_Shared;
}

std::int64_t StartOfDay(std::int64_t unixSeconds) {
    std::int64_t remainder = unixSeconds % kSecondsPerDay;
    // For negative times % gives a negative remainder: -1 becomes 86399, so the day starts at
    // -86400.
    if (remainder < 0) remainder += kSecondsPerDay;
    return unixSeconds - remainder;
}

std::int64_t NextMidnight(std::int64_t unixSeconds) {
    return StartOfDay(unixSeconds) + kSecondsPerDay;
}

}  // namespace tindra::server
