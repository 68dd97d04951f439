/*
 * Formats a double by a custom pattern such as "#,##0.00". The pattern is first split into prefix,
 * one placeholder run and suffix; the run then yields the scale, the grouping and the smallest and
 * largest digit counts. FixedDigits turns the scaled value into digits, which are trimmed, padded,
 * grouped and put back between the literals. An unsupported pattern throws Format::FormatError.
 */
#include <algorithm>
#include <cmath>

#include "client/core/detail/NumberText.h"
#include "client/core/detail/PatternText.h"

namespace tindra::detail {

namespace {

bool IsPlaceholder(char c) {
    return c == '0' || c == '#';
}

[[noreturn]] void FailNumberPattern(std::string_view pattern, std::string_view why) {
    throw Format::FormatError("number pattern \"" + std::string(pattern) + "\": " + std::string(why));
}

// Literal text of the pattern with "\x" escapes and quoted runs resolved; `i` moves past it.
std::string TakeLiteral(std::string_view pattern, std::size_t& i) {
    char c = pattern[i++];
    if (c == '\\') {
        if (i >= pattern.size()) FailNumberPattern(pattern, "ends with an escape");
        return std::string(1, pattern[i++]);
    }
    if (c == '\'' || c == '"') {
        auto end = pattern.find(c, i);
        if (end == std::string_view::npos) FailNumberPattern(pattern, "unclosed quote");
        std::string text(pattern.substr(i, end - i));
        i = end + 1;
        return text;
    }
    // Any other character stands for itself, so '%' is printed without multiplying the value by
    // 100.
    return std::string(1, c);
}

}  // namespace

std::string CustomNumber(double value, std::string_view pattern) {
    // The pattern is literal prefix, a run of placeholders with ',' and '.', literal suffix.
    std::string prefix, suffix;
    std::string digits;  // the placeholder run, literals removed
    bool seenDigits = false, endedDigits = false;
    for (std::size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        if (IsPlaceholder(c) || c == ',' || c == '.') {
            // A ',' or '.' counts as part of the run, so "0 pts." fails here; the dot has to be
            // escaped or quoted to land in the suffix.
            if (endedDigits) FailNumberPattern(pattern, "text between digit placeholders is not supported");
            seenDigits = true;
            digits += c;
            ++i;
            continue;
        }
        if (seenDigits) endedDigits = true;
        (seenDigits ? suffix : prefix) += TakeLiteral(pattern, i);
    }

    auto point = digits.find('.');
    std::string integerPart = digits.substr(0, point);
    std::string fractionPart = point == std::string::npos ? "" : digits.substr(point + 1);
    if (fractionPart.find_first_of(",.") != std::string::npos)
        FailNumberPattern(pattern, "',' or '.' after the point");

    // Commas right before the point scale by 1000 each; a comma before a placeholder asks for groups.
    auto lastPlaceholder = integerPart.find_last_of("0#");
    int scaleCommas = 0;
    if (lastPlaceholder != std::string::npos) {
        // Only commas can follow the last placeholder here, so the length difference counts them:
        // "0,," gives 2 and 1234567 becomes 1.234567. Cutting them off keeps them from being taken
        // for grouping below.
        scaleCommas = static_cast<int>(integerPart.size() - lastPlaceholder - 1);
        integerPart.resize(lastPlaceholder + 1);
    }
    bool grouping = integerPart.find(',') != std::string::npos;
    std::erase(integerPart, ',');
    value /= std::pow(1000.0, scaleCommas);

    auto firstZero = integerPart.find('0');
    // Every position from the first '0' on is mandatory, '#' included: "#,##0" needs 1 digit,
    // "0##" needs 3. The commas must be gone by now or they would be counted.
    std::size_t minInteger = firstZero == std::string::npos ? 0 : integerPart.size() - firstZero;
    auto lastZero = fractionPart.rfind('0');
    // Fraction digits are mandatory up to the last '0': with "0.0#", 2.50 is trimmed to "2.5" but
    // 2.00 stops at "2.0".
    std::size_t minFraction = lastZero == std::string::npos ? 0 : lastZero + 1;

    DecimalText text = FixedDigits(value, static_cast<int>(fractionPart.size()));
    while (text.fraction.size() > minFraction && text.fraction.back() == '0') text.fraction.pop_back();
    std::string integer = text.integer;
    // Padding comes before grouping so that the added zeros are grouped as well.
    if (integer.size() < minInteger) integer.insert(0, minInteger - integer.size(), '0');
    if (grouping) integer = Group(integer);

    std::string result = prefix;
    if (text.negative) result += '-';
    result += integer;
    // The point goes when no fraction digit is left, so "0.##" shows 3 as "3".
    if (!text.fraction.empty()) result += "." + text.fraction;
    return result + suffix;
}

}  // namespace tindra::detail
