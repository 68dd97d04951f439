/*
 * Writes a signed duration, counted in ticks of 100 ns, either in a fixed default layout or by a
 * custom pattern. Both forms first break the value into a sign and non-negative parts, then pad
 * those parts with zeros. The custom form walks the pattern one run of equal characters at a time
 * and throws Format::FormatError for what it can't interpret.
 */
#include <chrono>
#include <cstdio>

#include "client/core/detail/PatternText.h"

namespace tindra::detail {

namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;

// Hours stay within 0-23, minutes and seconds within 0-59, ticks below one second; days take all
// the rest. The sign lives in `negative` alone.
struct Parts {
    bool negative;
    std::int64_t days, hours, minutes, seconds, ticks;
};

Parts Split(Format::Arg::Duration value) {
    std::int64_t total = value.count();
    bool negative = total < 0;
    // Negating in unsigned arithmetic also covers the smallest 64-bit value, whose magnitude
    // doesn't fit the signed type.
    auto magnitude = negative ? ~static_cast<std::uint64_t>(total) + 1 : static_cast<std::uint64_t>(total);
    auto wholeSeconds = static_cast<std::int64_t>(magnitude / kTicksPerSecond);
    return {negative,
            wholeSeconds / 86400,
            wholeSeconds / 3600 % 24,
            wholeSeconds / 60 % 60,
            wholeSeconds % 60,
            static_cast<std::int64_t>(magnitude % kTicksPerSecond)};
}

// `width` is a minimum: a longer value is kept whole. Expects a non-negative value, since zeros
// would go in front of a minus sign.
std::string Padded(std::int64_t value, std::size_t width) {
    std::string text = std::to_string(value);
    if (text.size() < width) text.insert(0, width - text.size(), '0');
    return text;
}

[[noreturn]] void FailDurationPattern(std::string_view pattern, std::string_view why) {
    throw Format::FormatError("duration pattern \"" + std::string(pattern) + "\": " + std::string(why));
}

}  // namespace

std::string DefaultDuration(Format::Arg::Duration value) {
    Parts parts = Split(value);
    std::string text = parts.negative ? "-" : "";
    // Days appear only when there are some, and the fraction likewise but with all seven digits:
    // 25 hours give "1.01:00:00", 1.5 seconds "00:00:01.5000000".
    if (parts.days > 0) text += std::to_string(parts.days) + ".";
    text += Padded(parts.hours, 2) + ":" + Padded(parts.minutes, 2) + ":" + Padded(parts.seconds, 2);
    if (parts.ticks > 0) text.append(1, '.').append(Padded(parts.ticks, 7));
    return text;
}

// As .NET: no sign, every other character must be escaped or quoted.
std::string CustomDuration(Format::Arg::Duration value, std::string_view pattern) {
    Parts parts = Split(value);
    std::string text;
    for (std::size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        // `run` is both the field width and the distance to advance; the escape and quote cases
        // replace it with the length they consumed.
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        switch (c) {
            case 'd':
                if (run > 8) FailDurationPattern(pattern, "too many 'd'");
                text += Padded(parts.days, run);
                break;
            case 'h':
            case 'm':
            case 's': {
                if (run > 2) FailDurationPattern(pattern, std::string("too many '") + c + "'");
                // These are parts, not totals: 30 hours under "hh" give "06", and the day shows
                // only through 'd'.
                auto part = c == 'h' ? parts.hours : c == 'm' ? parts.minutes : parts.seconds;
                text += Padded(part, run);
                break;
            }
            case 'f': {
                if (run > 7) FailDurationPattern(pattern, "too many 'f'");
                // Padding to seven digits first keeps leading zeros: 50 ms is 500000 ticks,
                // "0500000", so "ff" gives "05". Digits beyond the run are cut, not rounded.
                text += Padded(parts.ticks, 7).substr(0, run);
                break;
            }
            case '\\':
                if (i + 1 >= pattern.size()) FailDurationPattern(pattern, "ends with an escape");
                text += pattern[i + 1];
                run = 2;
                break;
            case '\'':
            case '"': {
                auto end = pattern.find(c, i + 1);
                if (end == std::string_view::npos) FailDurationPattern(pattern, "unclosed quote");
                text += pattern.substr(i + 1, end - i - 1);
                run = end - i + 1;
                break;
            }
            default:
                // A bare ':' ends here too, so hours and minutes are written as hh\:mm.
                FailDurationPattern(pattern, std::string("'") + c + "' must be escaped");
        }
        i += run;
    }
    return text;
}

}  // namespace tindra::detail
