#include "server/account/Cash.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tindra::server {

float CashDollars(std::int64_t cents) {
    // Through the decimal text: from_chars rounds that text correctly, where cents / 100.0 then a cast to
    // float could round twice.
    std::lldiv_t parts = std::lldiv(cents, 100);
    char text[32];
    int size = std::snprintf(text, sizeof(text), "%s%lld.%02lld", cents < 0 ? "-" : "",
                             std::llabs(parts.quot), std::llabs(parts.rem));
    float dollars = 0;
    std::from_chars(text, text + size, dollars);
    return dollars;
}

std::int64_t CashCents(double dollars) {
    if (std::isnan(dollars)) return 0;
    // The float a request carries is a near miss of its decimal (0.07f is 0.0700000003): rounding the
    // scaled value recovers the intended cent.
    return std::llround(dollars * 100.0);
}

}  // namespace tindra::server
