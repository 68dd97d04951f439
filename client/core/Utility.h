#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace tindra {

/// Common conversions. Pure functions (GetDeviceId aside): any thread.
class Utility {
public:
    /// UTC date-time to the tick (100 ns), as the game keeps times.
    using DateTime = std::chrono::sys_time<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>;

    /// 1970-01-01 00:00:00 UTC.
    static constexpr DateTime Epoch{};

    /// Epoch + seconds.
    static DateTime UnixTimeStampToDateTime(std::int32_t seconds);
    /// Epoch + milliseconds.
    static DateTime UnixTimeStampToDateTime(std::int64_t milliseconds);
    /// Whole seconds from Epoch to `time`, the fraction dropped toward zero.
    static std::int32_t DateTimeToUnixTimeStamp(DateTime time);

    /// Standard Base64 of the text's bytes (UTF-8).
    static std::string Base64Encode(std::string_view text);
    /// The text whose standard Base64 is `text`. Throws std::invalid_argument on anything that is not
    /// standard Base64 (bad character, bad padding or length).
    static std::string Base64Dncode(std::string_view text);

    /// This installation's identifier, kept in "device.db" of the data folder with a copy in the protected
    /// store (once LocalStorage is open), so either file alone keeps it.
    static std::string GetDeviceId();

    /// Balance text: two decimals with groups when `number` has a fraction or `showFloatValue`
    /// ("12.50", "12.00"), else the whole number with groups ("1,250").
    static std::string GetNumberWithDot(float number, bool showFloatValue);
};

}  // namespace tindra
