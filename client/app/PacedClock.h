#pragma once

#include <chrono>

#include "engine/core/Clock.h"

namespace tindra::app {

/// Game time that moves only by whole frames, paced to real time: SleepUntil jumps game time forward and
/// then sleeps until the wall clock has caught up. Frames are therefore exactly 1/60 s of game time
/// whatever the machine, while network waits still take their real time. A frame that runs late is not
/// slept after, so game time catches up with the wall clock instead of drifting behind. Main thread.
class PacedClock final : public engine::IClock {
public:
    double Now() const override { return m_Now; }
    void SleepUntil(double seconds) override;

private:
    std::chrono::steady_clock::time_point m_Origin = std::chrono::steady_clock::now();
    double m_Now = 0.0;
};

}  // namespace tindra::app
