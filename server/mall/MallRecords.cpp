/*
 * Keeps the mall's redemption and cash-out rows up to date and turns them into history lists.
 * SettleMallRecords writes the changes that passing time has brought, while RewardRecords and
 * CashRecords only read, so their lists are current only when settling ran before them. In these
 * rows a NULL timestamp means that the step has not happened yet.
 */
#include "server/mall/MallRecords.h"

#include <chrono>
#include <cstdio>

#include "server/account/Cash.h"
#include "server/mall/ClaimCode.h"
#include "server/mall/MallCatalogue.h"

namespace tindra::server {

void SettleMallRecords(Transaction& tx, std::int64_t accountId, std::int64_t now) {
    // Filtering on a missing issued_time lets this run again and again: a card that has its code
    // is not picked a second time and keeps that code.
    auto reviewed = tx.Query(
        "SELECT id, time FROM mall_redemptions"
        " WHERE account_id = ? AND type != ? AND issued_time IS NULL AND time <= ?",
        {accountId, kRewardPayPal, now - kGiftCardReviewSeconds});
    for (const SqlRow& row : reviewed) {
        // The date counts from the redemption, not from this call: a card redeemed on day 0 and
        // first settled on day 10 is dated day 7.
        tx.Execute("UPDATE mall_redemptions SET claim_code = ?, issued_time = ? WHERE id = ?",
                   {NewClaimCode(), row.Int(1) + kGiftCardReviewSeconds, row.Int(0)});
    }
    tx.Execute(
        "UPDATE mall_cashouts SET paid_time = time + ?"
        " WHERE account_id = ? AND paid_time IS NULL AND time <= ?",
        {kPayoutSeconds, accountId, now - kPayoutSeconds});
}

std::vector<MallRewardRedeemHistoryInfo> RewardRecords(Transaction& tx, std::int64_t accountId) {
    std::vector<MallRewardRedeemHistoryInfo> records;
    // The left join keeps rewards that have no cash-out row; for them c.id and c.paid_time come
    // back NULL.
    auto rows = tx.Query(
        "SELECT r.id, r.claim_code, r.name, r.value_cents, r.type, r.issued_time, c.id, c.paid_time"
        " FROM mall_redemptions r LEFT JOIN mall_cashouts c ON c.redemption_id = r.id"
        " WHERE r.account_id = ? ORDER BY r.id DESC LIMIT ?",
        {accountId, kMaxHistoryRecords});
    for (const SqlRow& row : rows) {
        MallRewardRedeemHistoryInfo record;
        record.id = static_cast<std::int32_t>(row.Int(0));
        record.name = row.Text(2);
        record.value = CashDollars(row.Int(3));
        record.type = static_cast<std::int32_t>(row.Int(4));
        if (record.type == kRewardPayPal) {
            // A cash-out row holds the payee, so its presence means that the details were given.
            bool detailsGiven = !row.IsNull(6);
            bool paid = !row.IsNull(7);
            record.redeem_cash_status = !detailsGiven ? kPayoutWaitingForDetails
                                        : paid        ? kPayoutPaid
                                                      : kPayoutProcessing;
            if (paid) record.redeem_cash_success_date = DateText(row.Int(7));
        } else if (!row.IsNull(5)) {
            record.key = row.Text(1);
            record.redeem_status = kGiftCardIssued;
            record.redeem_cash_success_date = DateText(row.Int(5));
        }
        records.push_back(std::move(record));
    }
    return records;
}

std::vector<MallCashRedeemHistoryInfo> CashRecords(Transaction& tx, std::int64_t accountId) {
    std::vector<MallCashRedeemHistoryInfo> records;
    auto rows = tx.Query(
        "SELECT channel, cash_cents, paid_time FROM mall_cashouts"
        " WHERE account_id = ? AND redemption_id IS NULL ORDER BY id DESC LIMIT ?",
        {accountId, kMaxHistoryRecords});
    for (const SqlRow& row : rows) {
        bool paid = !row.IsNull(2);
        records.push_back({row.Text(0), CashDollars(row.Int(1)), paid ? kPayoutPaid : kPayoutProcessing,
                           paid ? DateText(row.Int(2)) : std::string()});
    }
    return records;
}

std::string DateText(std::int64_t unixSeconds) {
    using namespace std::chrono;
    // Flooring, unlike truncation, puts times before 1970 on the right day: -1 gives 1969-12-31.
    year_month_day date{floor<days>(sys_seconds{seconds{unixSeconds}})};
    char text[16];
    std::snprintf(text, sizeof(text), "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

}  // namespace tindra::server
