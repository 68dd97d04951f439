#pragma once

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

// .NET-style formatting with a fixed English culture ("," groups, "." decimals), so texts look the same
// on every device. Supported, as the game uses them:
//   composite   "{index[,alignment][:format]}", "{{" and "}}" for literal braces;
//   integers    "" (plain), "D<n>" (zero padded), "N<n>" (groups, n decimals, default 2), "F<n>", "G";
//   floats      "" (the shortest text that reads back the same: 0.5f → "0.5", 1e-7 → "1E-07"),
//               "N<n>", "F<n>", custom patterns of '0', '#', ',', '.' and literal text ("0.00", "###,###");
//   durations   "" ("hh:mm:ss", "d.hh:mm:ss" past a day) or custom "d", "h", "hh", "m", "mm", "s", "ss",
//               "f".."fffffff" with "\" escapes and quoted literals ("hh\:mm\:ss", "hh\:\ mm\:\ ss").
// Rounding is half away from zero on the value's exact decimal expansion, as .NET does.
// Pure functions: any thread.
namespace tindra::Format {

/// A malformed format (unbalanced brace, missing argument, unknown specifier): a programming error,
/// reported with the offending format in the message.
class FormatError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

/// One value to format. Holds a copy; floats and doubles stay apart because their default texts differ.
class Arg {
public:
    using Duration = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;  // .NET ticks
    using Value = std::variant<std::int64_t, std::uint64_t, float, double, std::string, Duration>;

    template <typename T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
        Arg(T value)  // NOLINT: implicit, so callers pass values as they are
        : m_Value(ToInteger(value)) {}
    Arg(float value) : m_Value(value) {}                                 // NOLINT
    Arg(double value) : m_Value(value) {}                                // NOLINT
    Arg(bool value) : m_Value(std::string(value ? "True" : "False")) {}  // NOLINT
    Arg(std::string_view value) : m_Value(std::string(value)) {}         // NOLINT
    Arg(const char* value) : m_Value(std::string(value)) {}              // NOLINT
    Arg(const std::string& value) : m_Value(value) {}                    // NOLINT
    template <typename Rep, typename Period>
    Arg(std::chrono::duration<Rep, Period> value)  // NOLINT
        : m_Value(std::chrono::duration_cast<Duration>(value)) {}

    /// The value as held.
    const Value& Get() const { return m_Value; }

private:
    template <typename T>
    static Value ToInteger(T value) {
        if constexpr (std::is_signed_v<T>)
            return static_cast<std::int64_t>(value);
        else
            return static_cast<std::uint64_t>(value);
    }

    Value m_Value;
};

/// The text of one value with one format specifier, as .NET's value.ToString(format). Throws FormatError.
std::string ToString(const Arg& value, std::string_view format = {});

/// Fills "{0}"-style holes of `format` from `args`. Throws FormatError.
std::string CompositeArgs(std::string_view format, std::initializer_list<Arg> args);

/// Composite("{0:N2} of {1}", 1234.5, "x") → "1,234.50 of x". Throws FormatError.
template <typename... Args>
std::string Composite(std::string_view format, const Args&... args) {
    return CompositeArgs(format, {Arg(args)...});
}

}  // namespace tindra::Format
