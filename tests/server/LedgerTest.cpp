/*
 * Tests that an account's balance equals the sum of its ledger rows. Credit changes both inside
 * the caller's transaction, and SumLedger supplies the independent total that the stored balance
 * is compared with. The tests go from single credits, through fifty clients posting at once, to
 * readers running beside a writer; one more covers the conversion between cents and dollars.
 */
#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

#include "protocol/ServerResponse.h"
#include "server/account/Cash.h"
#include "server/account/Ledger.h"
#include "server/core/storage/IStorage.h"
#include "tests/server/support/TestServer.h"

namespace tindra::server::testing {
namespace {

struct LedgerSums {
    std::int64_t coins = 0;
    std::int64_t cents = 0;
    std::int64_t rows = 0;
};

// SUM over no rows gives NULL, which COALESCE turns into 0, so an account without ledger rows sums
// to zero. An aggregate without GROUP BY returns one row, so the row is used without a check.
LedgerSums SumLedger(Transaction& tx, std::int64_t account) {
    auto row = tx.QueryOne(
        "SELECT COALESCE(SUM(coins_delta), 0), COALESCE(SUM(cash_cents_delta), 0), COUNT(*) FROM ledger"
        " WHERE account_id = ?",
        {account});
    return {row->Int(0), row->Int(1), row->Int(2)};
}

TEST(Ledger, CreditMovesTheBalanceWithALedgerRowAndRefusesOverdrafts) {
    TestServer server;
    server.Login("device-1");
    std::int64_t account = server.AccountId("device-1");
    auto tx = server.Storage().Begin();
    struct Case {
        std::int64_t coins;
        std::int64_t cents;
        std::optional<Balance> after;
    };
    // The cases run in order on one account, each starting from the balance the last one left.
    // After the second it holds 100 - 40 = 60 coins and 250 - 50 = 200 cents, so -61 coins and
    // -201 cents each end one below zero. kMaxCoins on top of 60 passes the upper limit, while
    // kMaxCoins - 60 lands exactly on it.
    const Case cases[] = {
        {100, 250, Balance{100, 250}},
        {-40, -50, Balance{60, 200}},
        {-61, 0, std::nullopt},
        {0, -201, std::nullopt},
        {0, 0, Balance{60, 200}},
        {kMaxCoins, 0, std::nullopt},
        {kMaxCoins - 60, 0, Balance{kMaxCoins, 200}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Credit(*tx, account, c.coins, c.cents, "test", 1), c.after) << c.coins << " " << c.cents;
    }
    EXPECT_EQ(ReadBalance(*tx, account), (Balance{kMaxCoins, 200}));
    LedgerSums sums = SumLedger(*tx, account);
    // The rows come from the first, second and last cases: 100 - 40 + (kMaxCoins - 60) =
    // kMaxCoins.
    EXPECT_EQ(sums.coins, kMaxCoins);
    EXPECT_EQ(sums.cents, 200);
    EXPECT_EQ(sums.rows, 3) << "refusals and zero credits write no row";
    // An unknown account is an error and not a refusal, so it throws instead of returning an empty
    // result.
    EXPECT_THROW((void)Credit(*tx, account + 99, 1, 0, "test", 1), std::runtime_error);
}

TEST(Ledger, CentsBecomeTheFloatDollarsTheWireCarriesAndBack) {
    struct Case {
        std::int64_t cents;
        float dollars;
    };
    for (const Case& c : {Case{0, 0.0f}, Case{7, 0.07f}, Case{1201, 12.01f}, Case{1999, 19.99f},
                          Case{-5, -0.05f}, Case{99999, 999.99f}}) {
        // The comparison is exact, so CashDollars has to yield the very float of the literal. The
        // way back has to round, since 12.01f only approximates 12.01 and cutting off the fraction
        // could lose a cent.
        EXPECT_EQ(CashDollars(c.cents), c.dollars) << c.cents;
        EXPECT_EQ(CashCents(c.dollars), c.cents) << c.cents;
    }
    // 0.125 has an exact binary form, so this is a true half, 12.5 cents, and it rounds up.
    EXPECT_EQ(CashCents(0.125), 13);
}

struct GiftRequest {
    std::int64_t coins = 0;
    std::int64_t cents = 0;
};
TINDRA_JSON_RECORD(GiftRequest, coins, cents);

TEST(Ledger, UnderFiftyConcurrentClientsNoRequestFailsAndEveryBalanceEqualsItsLedger) {
    constexpr int kClients = 50;
    constexpr int kRequests = 20;
    TestServer server({}, [](ModuleHost& host) {
        host.Endpoints().Add<GiftRequest, protocol::EmptyResponse>(
            "/v1/test/gift", TokenRule::Required, [](RequestContext& context, const GiftRequest& request) {
                // Read, then write: racing handlers would lose updates here if transactions overlapped.
                if (!Credit(context.tx, context.accountId, request.coins, request.cents, "test.gift",
                            context.now)) {
                    return Reply<protocol::EmptyResponse>::Refuse(2000, "overdraft");
                }
                return Reply<protocol::EmptyResponse>::Ok({});
            });
    });
    std::atomic<int> failures{0};
    std::vector<std::thread> clients;
    for (int client = 0; client < kClients; ++client) {
        clients.emplace_back([&, client] {
            std::string device = "device-" + std::to_string(client % 10);  // five clients share each account
            std::string token = server.Login(device);
            for (int request = 0; request < kRequests; ++request) {
                // Coins run 2, 2, -1 and cents 3, -1, so a client's own running sums never drop
                // below zero and no interleaving of five clients can overdraw their account. No
                // gift is zero in both amounts, so each one writes a row.
                GiftRequest gift{request % 3 == 2 ? -1 : 2, request % 2 == 0 ? 3 : -1};
                auto answer = server.Post<protocol::EmptyResponse>("/v1/test/gift", gift, token);
                if (answer.code != 0) ++failures;
            }
        });
    }
    for (std::thread& client : clients) client.join();
    EXPECT_EQ(failures, 0);

    auto tx = server.Storage().Begin();
    auto accounts = tx->Query("SELECT id, coins, cash_cents FROM accounts");
    // Five clients log in with each device at about the same time and must end up on one account,
    // so fifty clients leave ten accounts with 5 * 20 = 100 ledger rows apiece.
    ASSERT_EQ(accounts.size(), 10u);
    for (const SqlRow& account : accounts) {
        LedgerSums sums = SumLedger(*tx, account.Int(0));
        EXPECT_EQ(sums.coins, account.Int(1));
        EXPECT_EQ(sums.cents, account.Int(2));
        EXPECT_EQ(sums.rows, 5 * kRequests);
    }
}

TEST(Ledger, AReaderSeesEachBalanceWithAllOfItsLedgerRowsNeverWithPartOfAWrite) {
    TestServer server;
    server.Login("device-1");
    const std::int64_t account = server.AccountId("device-1");
    // Runs two queries on one transaction, so a commit that became visible between them would show
    // up as a balance that does not match its rows.
    auto consistent = [&](Transaction& read) {
        Balance balance = ReadBalance(read, account);
        LedgerSums sums = SumLedger(read, account);
        return balance.coins == sums.coins && balance.cashCents == sums.cents;
    };
    {
        auto write = server.Storage().Begin();
        ASSERT_TRUE(Credit(*write, account, 5, 7, "test", 1));
        auto read = server.Storage().BeginRead();
        EXPECT_EQ(ReadBalance(*read, account), (Balance{0, 0})) << "an open write is not seen";
        EXPECT_TRUE(consistent(*read));
        write->Commit();
        EXPECT_EQ(ReadBalance(*read, account), (Balance{0, 0})) << "a read keeps the state it began with";
    }
    EXPECT_EQ(ReadBalance(*server.Storage().BeginRead(), account), (Balance{5, 7}));

    std::atomic<bool> writing{true};
    std::atomic<int> reads{0}, torn{0};
    std::thread writer([&] {
        // Coins alternate between 3 and -1 from a balance of 5, so none of the 300 credits is an
        // overdraft.
        for (int step = 0; step < 300; ++step) {
            auto write = server.Storage().Begin();
            (void)Credit(*write, account, step % 2 == 0 ? 3 : -1, 1, "test", 1);
            write->Commit();
        }
        writing = false;
    });
    std::vector<std::thread> readers;
    for (int reader = 0; reader < 4; ++reader) {
        readers.emplace_back([&] {
            // Readers loop until the writer clears the flag, so their reads overlap its commits;
            // mismatches are only counted here and asserted after the joins.
            while (writing) {
                auto read = server.Storage().BeginRead();
                if (!consistent(*read)) ++torn;
                ++reads;
            }
        });
    }
    writer.join();
    for (std::thread& reader : readers) reader.join();
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
    // Had the writer finished before a reader began, torn would be 0 without a single check made.
    EXPECT_GT(reads, 0);
}

}  // namespace
}  // namespace tindra::server::testing
