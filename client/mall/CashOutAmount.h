#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The cash-out form's input rules. Amounts are compared in whole cents: a typed 10.2 against a balance of
// 10.20 (the float 10.1999998) is the whole balance, not more.

namespace tindra::CashOutAmount {

/// Bytes a first or last name may take, characters an e-mail address and an amount (the server's limits).
inline constexpr std::size_t kMaxNameBytes = 100;
inline constexpr int kMaxEmailCharacters = 254;
inline constexpr int kMaxAmountCharacters = 10;

/// Digits, at most one point, at most two decimals: "10", "10.", "10.5" pass; ".5", "10.555", "1,000" fail.
bool Matches(std::string_view amount);
/// A matching amount in cents, read without the locale; none when it does not match or is too large.
std::optional<int64_t> Cents(std::string_view amount);
/// A dollar balance rounded to the nearest cent.
int64_t Cents(float dollars);
/// `text` cut to at most `maxBytes` bytes, at a whole UTF-8 character.
std::string CutToBytes(std::string text, std::size_t maxBytes);

}  // namespace tindra::CashOutAmount
