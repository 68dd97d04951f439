#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/mall/MallProtocol.h"
#include "server/core/ServerClock.h"
#include "server/core/storage/Transaction.h"

namespace tindra::server {

/// How long a gift card redemption stays under review before its code is issued.
inline constexpr std::int64_t kGiftCardReviewSeconds = 7 * kSecondsPerDay;
/// How long a PayPal payout is processed before it counts as paid.
inline constexpr std::int64_t kPayoutSeconds = 3 * kSecondsPerDay;
/// Most records a history answer lists, newest first.
inline constexpr std::int64_t kMaxHistoryRecords = 100;

/// Reward states as the wire's redeem_status and redeem_cash_status give them.
inline constexpr std::int32_t kGiftCardUnderReview = 0;
inline constexpr std::int32_t kGiftCardIssued = 1;
inline constexpr std::int32_t kPayoutProcessing = 0;
inline constexpr std::int32_t kPayoutPaid = 1;
inline constexpr std::int32_t kPayoutWaitingForDetails = 2;

/// Ends, for the account, the reviews and payouts whose time has come at `now`: gift cards get their claim
/// code, payouts count as paid, both dated at the end of their period. The reference server has no
/// operator console, so the periods stand in for the operator's work.
void SettleMallRecords(Transaction& tx, std::int64_t accountId, std::int64_t now);
/// The account's reward redemptions, newest first.
std::vector<MallRewardRedeemHistoryInfo> RewardRecords(Transaction& tx, std::int64_t accountId);
/// The account's cash-outs from the cash balance, newest first (PayPal rewards show in RewardRecords).
std::vector<MallCashRedeemHistoryInfo> CashRecords(Transaction& tx, std::int64_t accountId);
/// "YYYY-MM-DD" of the UTC day holding `unixSeconds`.
std::string DateText(std::int64_t unixSeconds);

}  // namespace tindra::server
