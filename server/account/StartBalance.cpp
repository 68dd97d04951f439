/*
 * Parses the start balance with integer arithmetic only, so the cents are never rounded. The text
 * is split at the first comma, the dollars at the first point, and Digits checks each piece.
 */
#include "server/account/StartBalance.h"

#include <charconv>

namespace tindra::server {

namespace {

// Takes 1 to 12 plain digits. The limit keeps dollars times 100 well inside 64 bits, the end check
// refuses "12x", and the sign check is needed because "-0" would parse as 0.
std::optional<std::int64_t> Digits(std::string_view text) {
    if (text.empty() || text.size() > 12) return std::nullopt;
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.front() == '-' ||
        text.front() == '+')
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<StartBalance> ParseStartBalance(std::string_view text) {
    const auto comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    auto coins = Digits(text.substr(0, comma));
    std::string_view dollars = text.substr(comma + 1);
    const auto point = dollars.find('.');
    // Without a point, npos as the length takes the whole rest.
    auto whole = Digits(dollars.substr(0, point));
    if (!coins || !whole) return std::nullopt;
    std::int64_t cents = 0;
    if (point != std::string_view::npos) {
        std::string_view fraction = dollars.substr(point + 1);
        auto parsed = Digits(fraction);
        if (fraction.size() > 2 || !parsed) return std::nullopt;
        // A single decimal means tenths: "12.5" gives 50 cents, "12.05" gives 5.
        cents = fraction.size() == 1 ? *parsed * 10 : *parsed;
    }
    return StartBalance{*coins, *whole * 100 + cents};
}

}  // namespace tindra::server
