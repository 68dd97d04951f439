#pragma once

#include <chrono>
#include <cstdint>
#include <ratio>

namespace tindra {

/// One tick: 100 ns, the unit date-times are persisted in.
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

/// A UTC date-time with 100 ns resolution. Its range reaches back to 0001-01-01, so tick 0 (the
/// default of a date-time never written) is a valid value; nanosecond system time cannot hold it.
using DateTime = std::chrono::sys_time<Ticks>;

/// Ticks from 0001-01-01 00:00:00 to the Unix epoch.
inline constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

/// Ticks since 0001-01-01 00:00:00 of `time`.
constexpr std::int64_t ToTicks(DateTime time) {
    return time.time_since_epoch().count() + kUnixEpochTicks;
}

/// The date-time `ticks` after 0001-01-01 00:00:00.
constexpr DateTime FromTicks(std::int64_t ticks) {
    return DateTime(Ticks(ticks - kUnixEpochTicks));
}

/// The date-time of `seconds` Unix seconds.
constexpr DateTime FromUnixSeconds(std::int64_t seconds) {
    return DateTime(std::chrono::seconds(seconds));
}

/// Whole Unix seconds of `time`, the fraction dropped (towards the past).
constexpr std::int64_t ToUnixSeconds(DateTime time) {
    return std::chrono::floor<std::chrono::seconds>(time).time_since_epoch().count();
}

}  // namespace tindra
