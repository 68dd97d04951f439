/*
 * Builds the number and code texts that the mall screens show.
 */
#include "client/mall/MallTexts.h"

#include <cstdio>

#include "client/core/Format.h"

namespace tindra::MallTexts {

std::string Dollars(float value) {
    return Format::Composite("${0}", value);
}

std::string Tokens(float price) {
    return Format::Composite("{0:###,###}", price);
}

std::string ShortCode(std::string_view code) {
    constexpr std::size_t kLongest = 18;
    constexpr std::size_t kKept = 8;
    // Codes are ASCII (XXXX-XXXX-...), so characters are bytes here.
    if (code.size() <= kLongest) return std::string(code);
    // A 19-character code comes out as 8 + 1 + 8 = 17 characters, so the cut always makes it
    // shorter on screen.
    return std::string(code.substr(0, kKept)) + "\u2026" + std::string(code.substr(code.size() - kKept));
}

std::string General(float value) {
    // Seven significant digits with sign, point and exponent fit well within 32 bytes.
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    return text;
}

}  // namespace tindra::MallTexts
