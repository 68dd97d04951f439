/*
 * Compares each account's stored coins and cash with the sums of its ledger rows in a single
 * query, and turns each mismatch into one line of text.
 */
#include "tests/server/support/LedgerCheck.h"

#include "server/core/storage/IStorage.h"

namespace tindra::server::testing {

std::vector<std::string> BalancesDifferingFromLedger(IStorage& storage) {
    auto tx = storage.Begin();
    // LEFT JOIN keeps accounts that have no ledger rows, and COALESCE turns their null sums into
    // 0, so such an account holding 50 coins yields "coins 50, ledger 0".
    auto rows = tx->Query(
        "SELECT a.id, a.coins, a.cash_cents, COALESCE(SUM(l.coins_delta), 0), "
        "COALESCE(SUM(l.cash_cents_delta), 0)"
        " FROM accounts a LEFT JOIN ledger l ON l.account_id = a.id GROUP BY a.id");
    std::vector<std::string> differences;
    for (const SqlRow& row : rows) {
        const std::string account = "account " + std::to_string(row.Int(0)) + ": ";
        if (row.Int(1) != row.Int(3)) {
            differences.push_back(account + "coins " + std::to_string(row.Int(1)) + ", ledger " +
                                  std::to_string(row.Int(3)));
        }
        if (row.Int(2) != row.Int(4)) {
            differences.push_back(account + "cash cents " + std::to_string(row.Int(2)) + ", ledger " +
                                  std::to_string(row.Int(4)));
        }
    }
    return differences;
}

}  // namespace tindra::server::testing
