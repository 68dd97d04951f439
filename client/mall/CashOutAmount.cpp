/*
 * Checks typed amounts and turns them into whole cents, so that amounts compare as integers, and
 * shortens text to a byte limit.
 */
#include "client/mall/CashOutAmount.h"

#include <cmath>
#include <regex>

namespace tindra::CashOutAmount {

bool Matches(std::string_view amount) {
    static const std::regex pattern("^[0-9]+\\.{0,1}[0-9]{0,2}$");
    return std::regex_match(amount.begin(), amount.end(), pattern);
}

std::optional<int64_t> Cents(std::string_view amount) {
    if (!Matches(amount)) return std::nullopt;
    int64_t whole = 0;
    std::size_t at = 0;
    for (; at < amount.size() && amount[at] != '.'; ++at) {
        whole = whole * 10 + (amount[at] - '0');
        // Tested after each digit, so a long number is refused before it can overflow. Exactly
        // 1,000,000,000 still passes.
        if (whole > 1'000'000'000) return std::nullopt;
    }
    int64_t cents = 0;
    int decimals = 0;
    // Steps over the point; without one the loop does not run. "10.5" gives 5 with one decimal,
    // scaled to 50, so 1050 cents.
    for (++at; at < amount.size(); ++at, ++decimals) cents = cents * 10 + (amount[at] - '0');
    if (decimals == 1) cents *= 10;
    return whole * 100 + cents;
}

int64_t Cents(float dollars) {
    return std::llround(static_cast<double>(dollars) * 100.0);
}

std::string CutToBytes(std::string text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    // text[end] is the first byte dropped. Cutting "aé" to 2 bytes would split the é, so the end
    // moves back to 1 and "a" remains.
    std::size_t end = maxBytes;
    // Back off continuation bytes so no character is split.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return text;
}

}  // namespace tindra::CashOutAmount
