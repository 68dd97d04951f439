#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tindra::server {

/// A balance every new account starts with (a test-only setting: tests that spend need money first).
struct StartBalance {
    std::int64_t coins = 0;
    std::int64_t cashCents = 0;
};

/// "1200000,12.00": tokens, a comma, dollars with at most two decimals. None when malformed or negative.
std::optional<StartBalance> ParseStartBalance(std::string_view text);

}  // namespace tindra::server
