#pragma once

#include <cstdint>
#include <functional>

#include "engine/async/TimeKind.h"

namespace engine {

/// A running main-thread timer; disposing it (or destroying the handle) stops it. Disposing a one-shot
/// timer that already fired, or after its frame loop is gone, is harmless.
class TimerHandle {
public:
    TimerHandle() = default;
    explicit TimerHandle(std::uint64_t id) : m_Id(id) {}
    TimerHandle(TimerHandle&& other) noexcept : m_Id(other.m_Id) { other.m_Id = 0; }
    TimerHandle& operator=(TimerHandle&& other) noexcept;
    TimerHandle(const TimerHandle&) = delete;
    TimerHandle& operator=(const TimerHandle&) = delete;
    ~TimerHandle() { Dispose(); }

    void Dispose();
    /// True while the timer can still fire.
    bool IsActive() const;

private:
    std::uint64_t m_Id = 0;
};

/// Main-thread timers, fired in the frame loop's coroutine pass. Real time by default.
class Timers {
public:
    /// Calls `callback` once, `seconds` from now.
    [[nodiscard]] static TimerHandle Once(double seconds, std::function<void()> callback,
                                          TimeKind kind = TimeKind::Realtime);
    /// Calls `callback` every `seconds` (first call one period from now) until disposed. When frames fall
    /// behind by more than a period, the missed ticks are skipped rather than fired in a burst.
    [[nodiscard]] static TimerHandle Interval(double seconds, std::function<void()> callback,
                                              TimeKind kind = TimeKind::Realtime);
};

}  // namespace engine
