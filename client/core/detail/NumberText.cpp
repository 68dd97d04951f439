/*
 * Turns numbers into decimal digits for display. FixedDigits rounds to a set number of places and
 * yields a DecimalText, Group adds the thousands separators, and ShortestText builds its text on a
 * separate path through std::to_chars. Zero is held as an empty integer string, which
 * DecimalText::IsZero relies on.
 */
#include "client/core/detail/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace tindra::detail {

namespace {

// Digits past the requested places that printf expands before our own rounding, so its rounding never
// decides ours.
constexpr int kGuardDigits = 30;

// Adds one unit in the last place of integer + fraction; a carry out of the integer grows it.
void Increment(DecimalText& text) {
    for (auto i = text.fraction.size(); i-- > 0;) {
        if (text.fraction[i] != '9') {
            ++text.fraction[i];
            return;
        }
        text.fraction[i] = '0';
    }
    for (auto i = text.integer.size(); i-- > 0;) {
        if (text.integer[i] != '9') {
            ++text.integer[i];
            return;
        }
        text.integer[i] = '0';
    }
    // Reached when there was no digit below 9 to take the carry: 9.99 becomes 10.00, and an empty
    // integer with fraction 99 becomes 1.00.
    text.integer.insert(text.integer.begin(), '1');
}

}  // namespace

DecimalText FixedDigits(double value, int decimals) {
    DecimalText text;
    text.negative = std::signbit(value);
    // A finite double has at most 309 integer digits, so 400 leaves room for them, the point and
    // the terminator.
    std::vector<char> buffer(400 + static_cast<std::size_t>(decimals) + kGuardDigits);
    std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals + kGuardDigits, std::fabs(value));
    std::string digits(buffer.data());
    auto point = digits.find('.');
    text.integer = digits.substr(0, point);
    std::string fraction = digits.substr(point + 1);
    text.fraction = fraction.substr(0, static_cast<std::size_t>(decimals));
    // For a lone "0" the search gives npos, so the whole string goes and zero ends up empty.
    text.integer.erase(0, text.integer.find_first_not_of('0'));
    // 0.125 to 2 places keeps 12, sees a 5 next and becomes 0.13; 2.675 is stored slightly below
    // its written value, so a 4 comes next and 2.67 stays.
    if (fraction[static_cast<std::size_t>(decimals)] >= '5') Increment(text);
    // -0.001 to 2 places leaves only zeros and must not show a minus sign.
    if (text.IsZero()) text.negative = false;
    return text;
}

DecimalText FixedDigits(std::uint64_t value, int decimals) {
    DecimalText text;
    if (value != 0) text.integer = std::to_string(value);
    text.fraction.assign(static_cast<std::size_t>(decimals), '0');
    return text;
}

DecimalText FixedDigits(std::int64_t value, int decimals) {
    // Negating in unsigned arithmetic also covers the lowest int64, whose magnitude does not fit
    // the signed type.
    auto magnitude = value < 0 ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
    DecimalText text = FixedDigits(magnitude, decimals);
    text.negative = value < 0;
    return text;
}

std::string Group(const std::string& integer) {
    std::string grouped;
    for (std::size_t i = 0; i < integer.size(); ++i) {
        // Counts the digits still to come: in 1234567 a comma falls before the 2 (six left) and
        // the 5 (three left).
        if (i > 0 && (integer.size() - i) % 3 == 0) grouped += ',';
        grouped += integer[i];
    }
    return grouped;
}

std::string ShortestText(double value, bool isFloat) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    char buffer[64];
    // A float is narrowed back first, so 0.1f gives 0.1 and not the longer digits of its widened
    // value.
    auto result = isFloat
                      ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value),
                                      std::chars_format::scientific)
                      : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string scientific(buffer, result.ptr);
    bool negative = scientific[0] == '-';
    if (negative) scientific.erase(0, 1);
    auto e = scientific.find('e');
    int exponent = std::atoi(scientific.c_str() + e + 1);
    std::string digits = scientific.substr(0, e);
    if (digits.size() > 1) digits.erase(1, 1);  // the point after the first digit

    std::string text = negative ? "-" : "";
    if (exponent < -5 || exponent >= 15) {
        text += digits.substr(0, 1);
        if (digits.size() > 1) text.append(1, '.').append(digits, 1);
        char exponentText[16];
        std::snprintf(exponentText, sizeof exponentText, "E%c%02d", exponent < 0 ? '-' : '+',
                      std::abs(exponent));
        return text + exponentText;
    }
    // 1.5e-04 has digits 15 and exponent -4, so three zeros follow the point: 0.00015.
    if (exponent < 0) return text + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    auto integerDigits = static_cast<std::size_t>(exponent) + 1;
    // 1.5e+03 needs four integer digits and has two, so two zeros are added: 1500.
    if (digits.size() <= integerDigits)
        return text + digits + std::string(integerDigits - digits.size(), '0');
    return text + digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
}

}  // namespace tindra::detail
