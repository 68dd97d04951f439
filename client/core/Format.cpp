/*
 * Turns typed arguments into text, alone through ToString or inside a pattern through
 * CompositeArgs. CompositeArgs walks the pattern, reads each placeholder's index, alignment and
 * format, and calls ToString, which picks a formatter by the argument's type. A number's format is
 * first tried as a standard one, a letter with optional digits, and otherwise goes to the custom
 * pattern code. Malformed patterns and unsupported letters throw FormatError, so no partial text
 * is returned.
 */
#include "client/core/Format.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

#include "client/core/detail/NumberText.h"
#include "client/core/detail/PatternText.h"

namespace tindra::Format {

namespace {

constexpr int kMaxPrecision = 50;

struct Standard {
    char letter;
    int precision;  // -1 when not given
};

// "N2" → {'N', 2}; nothing for a custom pattern.
std::optional<Standard> ParseStandard(std::string_view format) {
    if (format.empty() || !std::isalpha(static_cast<unsigned char>(format[0]))) return std::nullopt;
    auto digits = format.substr(1);
    // A letter followed by anything but digits, such as x0.0, counts as a custom pattern.
    if (digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    int precision = -1;
    if (!digits.empty()) {
        std::from_chars(digits.data(), digits.data() + digits.size(), precision);
        // The length is checked too, because from_chars leaves precision at -1 when the number
        // overflows int. N51 fails on its value, N050 on its length.
        if (digits.size() > 2 || precision > kMaxPrecision) {
            throw FormatError("precision of \"" + std::string(format) + "\" is above " +
                              std::to_string(kMaxPrecision));
        }
    }
    return Standard{static_cast<char>(std::toupper(static_cast<unsigned char>(format[0]))), precision};
}

// The sign is kept apart from the digits, so grouping and zero padding do not see it. An empty
// integer part becomes 0, so a lone fraction 5 reads 0.5.
std::string Join(const detail::DecimalText& text, bool grouping) {
    std::string integer = text.integer.empty() ? "0" : text.integer;
    std::string result = text.negative ? "-" : "";
    result += grouping ? detail::Group(integer) : integer;
    if (!text.fraction.empty()) result += "." + text.fraction;
    return result;
}

// Does not return, which lets the switches below end in it without a return value.
[[noreturn]] void Unsupported(std::string_view format, std::string_view kind) {
    throw FormatError("format \"" + std::string(format) + "\" is not supported for " + std::string(kind));
}

template <typename Integer>
std::string FormatInteger(Integer value, std::string_view format) {
    if (format.empty()) return Join(detail::FixedDigits(value, 0), false);
    auto standard = ParseStandard(format);
    if (!standard) return detail::CustomNumber(static_cast<double>(value), format);
    switch (standard->letter) {
        case 'G':
            return Join(detail::FixedDigits(value, 0), false);
        case 'D': {
            auto text = detail::FixedDigits(value, 0);
            // D3 turns 7 into 007 and -7 into -007, as the width counts digits only. A plain D has
            // precision -1, which max raises to 1.
            auto width = static_cast<std::size_t>(std::max(standard->precision, 1));
            if (text.integer.size() < width) text.integer.insert(0, width - text.integer.size(), '0');
            return Join(text, false);
        }
        case 'N':
        case 'F':
            // Without digits after the letter two decimals are used: 5 with F gives 5.00.
            return Join(detail::FixedDigits(value, standard->precision < 0 ? 2 : standard->precision),
                        standard->letter == 'N');
        default:
            Unsupported(format, "integers");
    }
}

// Floats arrive widened to double, and 0.1f widened is about 0.1000000015, so isFloat carries the
// original type along for the shortest text.
std::string FormatReal(double value, bool isFloat, std::string_view format) {
    if (format.empty()) return detail::ShortestText(value, isFloat);
    auto standard = ParseStandard(format);
    if (!standard) return detail::CustomNumber(value, format);
    switch (standard->letter) {
        case 'G':
        case 'R':
            // G and R take no precision here: G2 throws for reals, while for integers the digits
            // after G are ignored.
            if (standard->precision < 0) return detail::ShortestText(value, isFloat);
            Unsupported(format, "floating-point numbers");
        case 'N':
        case 'F':
            return Join(detail::FixedDigits(value, standard->precision < 0 ? 2 : standard->precision),
                        standard->letter == 'N');
        default:
            Unsupported(format, "floating-point numbers");
    }
}

std::string FormatDuration(Arg::Duration value, std::string_view format) {
    if (format.empty() || format == "c" || format == "t" || format == "T")
        return detail::DefaultDuration(value);
    return detail::CustomDuration(value, format);
}

// Moves i past the digits, so the caller goes on at the character after them. Throws when there is
// no digit and when the value does not fit size_t.
std::size_t ParseNumber(std::string_view format, std::size_t& i, std::string_view what) {
    std::size_t start = i;
    while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i]))) ++i;
    std::size_t number = 0;
    if (i == start || std::from_chars(format.data() + start, format.data() + i, number).ec != std::errc{}) {
        throw FormatError("composite format \"" + std::string(format) + "\": bad " + std::string(what));
    }
    return number;
}

}  // namespace

std::string ToString(const Arg& value, std::string_view format) {
    return std::visit(
        [format](const auto& held) -> std::string {
            using T = std::decay_t<decltype(held)>;
            // Strings come back unchanged and their format is ignored. The choice is made at
            // compile time, since each formatter accepts only its own kind of value.
            if constexpr (std::is_same_v<T, std::string>)
                return held;
            else if constexpr (std::is_same_v<T, Arg::Duration>)
                return FormatDuration(held, format);
            else if constexpr (std::is_floating_point_v<T>)
                return FormatReal(held, std::is_same_v<T, float>, format);
            else
                return FormatInteger(held, format);
        },
        value.Get());
}

std::string CompositeArgs(std::string_view format, std::initializer_list<Arg> args) {
    auto fail = [format](std::string_view why) -> FormatError {
        return FormatError("composite format \"" + std::string(format) + "\": " + std::string(why));
    };
    std::string result;
    for (std::size_t i = 0; i < format.size();) {
        char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                result += '}';
                i += 2;
                continue;
            }
            throw fail("unmatched '}'");
        }
        if (c != '{') {
            result += c;
            ++i;
            continue;
        }
        // Must come before the placeholder parsing: {{0}} yields {0} as plain text.
        if (i + 1 < format.size() && format[i + 1] == '{') {
            result += '{';
            i += 2;
            continue;
        }
        ++i;
        std::size_t index = ParseNumber(format, i, "argument index");
        long alignment = 0;
        if (i < format.size() && format[i] == ',') {
            ++i;
            bool left = i < format.size() && format[i] == '-';
            if (left) ++i;
            alignment = static_cast<long>(ParseNumber(format, i, "alignment")) * (left ? -1 : 1);
        }
        std::string_view spec;
        if (i < format.size() && format[i] == ':') {
            // The format ends at the first closing brace, so it cannot contain one. i is left on
            // that brace, which the check below expects.
            auto end = format.find('}', i);
            if (end == std::string_view::npos) throw fail("unclosed '{'");
            spec = format.substr(i + 1, end - i - 1);
            i = end;
        }
        if (i >= format.size() || format[i] != '}') throw fail("unclosed '{'");
        ++i;
        if (index >= args.size()) throw fail("no argument " + std::to_string(index));
        std::string text = ToString(*(args.begin() + index), spec);
        auto width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
        // The alignment is a minimum width, and longer text is not cut. 2.5 in {0,6:F1} gets three
        // spaces in front, in {0,-6:F1} three behind.
        if (text.size() < width) {
            if (alignment > 0)
                text.insert(0, width - text.size(), ' ');
            else
                text.append(width - text.size(), ' ');
        }
        result += text;
    }
    return result;
}

}  // namespace tindra::Format
