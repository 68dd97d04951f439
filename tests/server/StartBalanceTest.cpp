/*
 * Checks a new account's opening balance at both ends: a server configured with one must credit it
 * a single time and keep the ledger in step, and the parser of its text setting must accept just
 * whole coins plus an amount with at most two decimals.
 */
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "client/net/LoginProtocol.h"
#include "server/account/StartBalance.h"
#include "server/core/storage/IStorage.h"
#include "tests/server/support/Balances.h"
#include "tests/server/support/TestServer.h"

namespace tindra::server::testing {
namespace {

TEST(StartBalance, NewAccountsStartWithItThroughTheLedgerAndAReturningOneIsNotCreditedAgain) {
    TestServer server([](GameServerOptions& options) {
        // The second number is in cents: 1200 comes back as 12.0 in the cash field checked below.
        options.newAccountBalance = StartBalance{1200000, 1200};
    });
    const std::string token = server.Login("device-rich");
    auto info =
        server.Post<LoginProtocol::InfoResponse>("/v1/info", LoginProtocol::InfoRequest{1, "US"}, token);
    ASSERT_EQ(info.code, 0) << info.msg;
    EXPECT_EQ(info.data.user_info.coins, 1200000);
    EXPECT_FLOAT_EQ(info.data.user_info.cash, 12.0f);
    // Logging in again with the same device must add no second ledger row; the count below has to
    // stay 1.
    server.Login("device-rich");
    {
        auto tx = server.Storage().Begin();
        auto rows = tx->QueryOne("SELECT COUNT(*) FROM ledger WHERE reason = 'test.start'");
        EXPECT_EQ(rows->Int(0), 1);
    }
    ExpectBalancesEqualLedger(server);
}

TEST(StartBalance, TheSettingReadsTokensAndDollarsAndRefusesAnythingElse) {
    // No value in `coins` means the text must be refused, and `cents` is then not looked at.
    struct Case {
        const char* text;
        std::optional<std::int64_t> coins;
        std::int64_t cents;
    };
    // A single decimal digit counts tenths: "5,0.5" gives 50 cents, not 5.
    for (const Case& c :
         {Case{"1200000,12.00", 1200000, 1200}, Case{"0,0", 0, 0}, Case{"5,0.5", 5, 50}, Case{"5,3", 5, 300},
          Case{"5", std::nullopt, 0}, Case{"5,1.234", std::nullopt, 0}, Case{"-5,1", std::nullopt, 0},
          Case{"5,-1", std::nullopt, 0}, Case{"a,1", std::nullopt, 0}, Case{"5,1.", std::nullopt, 0},
          Case{",1", std::nullopt, 0}}) {
        auto parsed = ParseStartBalance(c.text);
        ASSERT_EQ(parsed.has_value(), c.coins.has_value()) << c.text;
        if (!parsed) continue;
        EXPECT_EQ(parsed->coins, *c.coins) << c.text;
        EXPECT_EQ(parsed->cashCents, c.cents) << c.text;
    }
}

}  // namespace
}  // namespace tindra::server::testing
