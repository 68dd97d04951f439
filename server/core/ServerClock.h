#pragma once

#include <atomic>
#include <cstdint>

namespace tindra::server {

/// The server's clock in Unix seconds (UTC): the system clock plus an offset of this process and one shared
/// by every process on the database (the test clock endpoint moves that one). Every rule that depends on
/// time reads it here, so tests move it (Advance) instead of sleeping. Thread-safe.
class ServerClock {
public:
    /// Whole Unix seconds now, offset included.
    std::int64_t Now() const;
    /// Moves the clock by `seconds` (negative moves it back).
    void Advance(std::int64_t seconds) { m_Offset += seconds; }
    /// Sets this process's offset from the system clock.
    void SetOffset(std::int64_t seconds) { m_Offset = seconds; }
    /// Sets the offset every process shares, as the database holds it.
    void SetSharedOffset(std::int64_t seconds) { m_Shared = seconds; }
    /// Both offsets together.
    std::int64_t Offset() const { return m_Offset + m_Shared; }

private:
    std::atomic<std::int64_t> m_Offset{0};
    std::atomic<std::int64_t> m_Shared{0};
};

/// Seconds in one day.
inline constexpr std::int64_t kSecondsPerDay = 86400;

/// Midnight UTC at the start of the day holding `unixSeconds`.
std::int64_t StartOfDay(std::int64_t unixSeconds);
/// The next midnight UTC after `unixSeconds` (a full day away at midnight itself).
std::int64_t NextMidnight(std::int64_t unixSeconds);

}  // namespace tindra::server
