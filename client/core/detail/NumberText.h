#pragma once

#include <cstdint>
#include <string>

// The digit work behind Format: exact decimal rounding and grouping, culture fixed to English.
namespace tindra::detail {

/// A number as decimal digits: sign, integer digits without leading zeros (empty for zero), fraction.
struct DecimalText {
    bool negative = false;
    std::string integer;
    std::string fraction;

    bool IsZero() const { return integer.empty() && fraction.find_first_not_of('0') == std::string::npos; }
};

/// `value` rounded half away from zero to `decimals` places of its exact binary value.
DecimalText FixedDigits(double value, int decimals);
/// `value` with `decimals` zero places.
DecimalText FixedDigits(std::int64_t value, int decimals);
DecimalText FixedDigits(std::uint64_t value, int decimals);

/// "1234567" → "1,234,567".
std::string Group(const std::string& integer);

/// The shortest text that reads back as the same value, fixed for decimal exponents -5..14, else
/// "1.5E+15" / "1E-07" form. Non-finite values give "NaN", "Infinity", "-Infinity".
std::string ShortestText(double value, bool isFloat);

}  // namespace tindra::detail
