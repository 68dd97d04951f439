#include "tests/server/community/Players.h"

#include "client/net/LoginProtocol.h"
#include "server/account/Ledger.h"
#include "server/core/ServerClock.h"
#include "server/core/storage/IStorage.h"

namespace tindra::server::testing {

Player Join(TestServer& server, const std::string& device, const std::string& name) {
    LoginProtocol::LoginRequest request{device, 0, device, name, "avatar-" + device};
    auto answer = server.Post<LoginProtocol::LoginResponse>("/v1/user/login", request, "");
    EXPECT_EQ(answer.code, 0) << answer.msg;
    return {device, answer.data.token, server.AccountId(device)};
}

void Give(TestServer& server, std::int64_t accountId, std::int64_t coins, std::int64_t cents) {
    auto tx = server.Storage().Begin();
    ASSERT_TRUE(Credit(*tx, accountId, coins, cents, "test.give", server.Server().Clock().Now()));
    tx->Commit();
}

StoredBalance BalanceOf(TestServer& server, std::int64_t accountId) {
    auto tx = server.Storage().Begin();
    Balance balance = ReadBalance(*tx, accountId);
    return {balance.coins, balance.cashCents};
}

void ExpectBalancesMatchLedger(TestServer& server) {
    auto tx = server.Storage().Begin();
    auto rows = tx->Query(
        "SELECT a.id, a.coins, a.cash_cents, COALESCE(SUM(l.coins_delta), 0), "
        "COALESCE(SUM(l.cash_cents_delta), 0)"
        " FROM accounts a LEFT JOIN ledger l ON l.account_id = a.id GROUP BY a.id");
    for (const SqlRow& row : rows) {
        EXPECT_EQ(row.Int(1), row.Int(3)) << "coins of account " << row.Int(0);
        EXPECT_EQ(row.Int(2), row.Int(4)) << "cash of account " << row.Int(0);
    }
}

void AdvanceToNextDay(TestServer& server, std::int64_t secondsAfter) {
    ServerClock& clock = server.Server().Clock();
    std::int64_t now = clock.Now();
    clock.Advance(NextMidnight(now) - now + secondsAfter);
}

std::int64_t Scalar(TestServer& server, const std::string& sql) {
    auto tx = server.Storage().Begin();
    return tx->QueryOne(sql)->Int(0);
}

}  // namespace tindra::server::testing
