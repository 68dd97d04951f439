/*
 * Counts steady time in seconds from m_Origin and converts such a count back to a time point for
 * sleeping, so both methods share one time scale.
 */
#include "engine/core/Clock.h"

#include <thread>

namespace engine {

double SystemClock::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_Origin).count();
}

void SystemClock::SleepUntil(double seconds) {
    auto target = m_Origin + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                 std::chrono::duration<double>(seconds));
    std::this_thread::sleep_until(target);
}

}  // namespace engine
