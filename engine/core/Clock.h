#pragma once

#include <chrono>

namespace engine {

/// Source of monotonic time in seconds for the frame loop. Tests use `ManualClock`.
class IClock {
public:
    virtual ~IClock() = default;
    /// Seconds since an arbitrary fixed origin; never decreases.
    virtual double Now() const = 0;
    /// Waits until Now() reaches the given time. A manual clock jumps there instead of sleeping.
    virtual void SleepUntil(double seconds) = 0;
};

/// The steady system clock.
class SystemClock final : public IClock {
public:
    double Now() const override;
    void SleepUntil(double seconds) override;

private:
    std::chrono::steady_clock::time_point m_Origin = std::chrono::steady_clock::now();
};

/// A clock that moves only when told to, so tests step time instead of sleeping.
class ManualClock final : public IClock {
public:
    double Now() const override { return m_Now; }
    void SleepUntil(double seconds) override {
        if (seconds > m_Now) m_Now = seconds;
    }
    void Advance(double seconds) { m_Now += seconds; }

private:
    double m_Now = 0.0;
};

}  // namespace engine
