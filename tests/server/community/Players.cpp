/*
 * Implements the shared player helpers: Join goes through the login endpoint as a client would,
 * while balances and single numbers are read straight from storage and the clock is moved on the
 * server itself.
 */
#include "tests/server/community/Players.h"

#include "client/net/LoginProtocol.h"
#include "server/account/Ledger.h"
#include "server/core/ServerClock.h"
#include "server/core/storage/IStorage.h"
#include "tests/server/support/Balances.h"

namespace tindra::server::testing {

Player Join(TestServer& server, const std::string& device, const std::string& name) {
    LoginProtocol::LoginRequest request{device, 0, device, name, "avatar-" + device};
    auto answer = server.Post<LoginProtocol::LoginResponse>("/v1/user/login", request, "");
    EXPECT_EQ(answer.code, 0) << answer.msg;
    return {device, answer.data.token, server.AccountId(device)};
}

StoredBalance BalanceOf(TestServer& server, std::int64_t accountId) {
    auto tx = server.Storage().Begin();
    // The transaction is only read from and never committed.
    Balance balance = ReadBalance(*tx, accountId);
    return {balance.coins, balance.cashCents};
}

void AdvanceToNextDay(TestServer& server, std::int64_t secondsAfter) {
    ServerClock& clock = server.Server().Clock();
    std::int64_t now = clock.Now();
    // At 3600 seconds past midnight with secondsAfter 60, the clock moves 82800 + 60 seconds.
    clock.Advance(NextMidnight(now) - now + secondsAfter);
}

std::int64_t Scalar(TestServer& server, const std::string& sql) {
    auto tx = server.Storage().Begin();
    // The result is dereferenced unchecked, so the query must give a row, as COUNT(*) does even
    // for an empty table.
    return tx->QueryOne(sql)->Int(0);
}

}  // namespace tindra::server::testing
