#pragma once

#include <cstdint>

// Envelope codes of the mall endpoints. 1002 is the one the client reacts to (its out-of-stock popup); the
// others make it keep the form as filled.

namespace tindra::server {

/// Redeem: the reward has no stock left today.
inline constexpr std::int32_t kCodeOutOfStock = 1002;
/// Redeem: no reward has this id.
inline constexpr std::int32_t kCodeUnknownReward = 1070;
/// Redeem: the price is more than the token balance.
inline constexpr std::int32_t kCodeNotEnoughTokens = 1071;
/// Cash-out: the payout channel is not "PayPal".
inline constexpr std::int32_t kCodeUnknownChannel = 1072;
/// Cash-out: a first or last name is empty or longer than kMaxPayeeNameBytes.
inline constexpr std::int32_t kCodeBadPayeeName = 1073;
/// Cash-out: the e-mail address is not a plausible address.
inline constexpr std::int32_t kCodeBadEmail = 1074;
/// Cash-out from the balance: less than the minimum.
inline constexpr std::int32_t kCodeBelowMinimum = 1075;
/// Cash-out from the balance: more than the cash balance.
inline constexpr std::int32_t kCodeAboveBalance = 1076;
/// Cash-out of a PayPal reward: no PayPal reward of the caller waits for details under that id.
inline constexpr std::int32_t kCodeNoWaitingReward = 1077;

}  // namespace tindra::server
