/*
 * Moves game time to the requested second, then sleeps until the steady clock is equally far from
 * m_Origin; earlier targets change nothing.
 */
#include "client/app/PacedClock.h"

#include <thread>

namespace tindra::app {

void PacedClock::SleepUntil(double seconds) {
    if (seconds <= m_Now) return;
    m_Now = seconds;
    std::this_thread::sleep_until(m_Origin + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                 std::chrono::duration<double>(m_Now)));
}

}  // namespace tindra::app
