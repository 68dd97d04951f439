/*
 * Runs the login, info and feedback endpoints against a TestServer and then looks into its storage
 * to confirm what was kept. Login yields a token that the later calls send along, and time is
 * moved by advancing the server's clock. The tests cover finding an account again, refused logins,
 * token expiry, the feedback length limit and a restart on the same database file.
 */
#include <gtest/gtest.h>

#include "client/net/FeedbackProtocol.h"
#include "client/net/LoginProtocol.h"
#include "protocol/ServerResponse.h"
#include "server/account/AccountCodes.h"
#include "server/account/AccountEndpoints.h"
#include "server/account/Ledger.h"
#include "server/core/storage/IStorage.h"
#include "tests/server/support/TestServer.h"
#include "tests/support/TempFolder.h"

namespace tindra::server::testing {
namespace {

using LoginProtocol::InfoRequest;
using LoginProtocol::InfoResponse;
using LoginProtocol::LoginRequest;
using LoginProtocol::LoginResponse;

// Reads the first column of the first row. The result is dereferenced unchecked, so the query must
// yield a row, as an aggregate without GROUP BY does.
std::int64_t Count(IStorage& storage, const std::string& sql) {
    auto tx = storage.Begin();
    return tx->QueryOne(sql)->Int(0);
}

TEST(AccountEndpoints, LoginCreatesTheAccountOnceAndFindsItAfterwards) {
    TestServer server;
    // Read before the first login, because the account's creation time is compared with it after
    // the clock has moved on an hour.
    std::int64_t created = server.Server().Clock().Now();
    std::string first = server.Login("device-1");
    server.Server().Clock().Advance(3600);
    std::string second = server.Login("device-1");
    EXPECT_EQ(first.size(), 64u);
    EXPECT_NE(first, second);
    EXPECT_EQ(Count(server.Storage(), "SELECT COUNT(*) FROM accounts"), 1);

    // Both tokens name the one account, first seen an hour ago; the same text as a Facebook id is another.
    for (const std::string& token : {first, second}) {
        auto info = server.Post<InfoResponse>("/v1/info", InfoRequest{1, "SE"}, token);
        ASSERT_EQ(info.code, 0) << info.msg;
        EXPECT_EQ(info.data.user_info, (LoginProtocol::UserInfo{0, "Tindra_123456", "0", 0, 0.0f,
                                                                static_cast<std::int32_t>(created), 1}));
    }
    // The second argument is the account type, and type and id together identify an account. The
    // same "device-1" with type 1 therefore makes a second one.
    server.Login("device-1", 1);
    EXPECT_EQ(Count(server.Storage(), "SELECT COUNT(*) FROM accounts"), 2);
    // Searching the hash column for the plain token must find nothing.
    EXPECT_TRUE(server.Storage().Begin()->QueryOne("SELECT 1 FROM tokens WHERE hash = ?", {first}) ==
                std::nullopt)
        << "tokens are stored hashed";
}

TEST(AccountEndpoints, LoginRefusesAnEmptyAccountOrAnUnknownTypeAndCreatesNothing) {
    TestServer server;
    // The first request has an empty account id and the second has type 2. Both must fail before a
    // row is written.
    for (const LoginRequest& request :
         {LoginRequest{"", 0, "d", "n", "0"}, LoginRequest{"d", 2, "d", "n", "0"}}) {
        auto answer = server.Post<LoginResponse>("/v1/user/login", request, "");
        EXPECT_EQ(answer.code, kCodeBadFields);
        EXPECT_TRUE(answer.data.token.empty());
    }
    EXPECT_EQ(Count(server.Storage(), "SELECT COUNT(*) FROM accounts"), 0);
}

TEST(AccountEndpoints, OnlyAnIssuedUnexpiredTokenIsAccepted) {
    TestServer server;
    std::string token = server.Login("device-1");
    struct Case {
        const char* name;
        std::string token;
        std::int64_t advance;
        std::int32_t code;
    };
    // The rows share one server and their advances add up, so their order matters. The token still
    // works after 179 days and is refused after 179 + 2 = 181.
    const Case cases[] = {
        {"issued", token, 0, 0},
        {"wrong", std::string(64, 'a'), 0, kCodeTokenInvalid},
        {"absent", "", 0, kCodeTokenInvalid},
        {"issued, 179 days later", token, 179 * kSecondsPerDay, 0},
        {"issued, expired", token, 2 * kSecondsPerDay, kCodeTokenInvalid},
    };
    for (const Case& c : cases) {
        server.Server().Clock().Advance(c.advance);
        auto answer = server.Post<InfoResponse>("/v1/info", InfoRequest{}, c.token);
        EXPECT_EQ(answer.code, c.code) << c.name;
    }
}

TEST(AccountEndpoints, FeedbackIsStoredUpToTheLengthLimit) {
    TestServer server;
    std::string token = server.Login("device-1");
    std::string longest;
    // The limit counts characters. This text has twice as many bytes as the limit, so a check on
    // bytes would wrongly refuse it.
    for (std::size_t i = 0; i < kFeedbackMaxCharacters; ++i) longest += "\xC3\xA5";  // "å", two bytes
    struct Case {
        std::string content;
        std::int32_t code;
    };
    for (const Case& c :
         {Case{"Great game", 0}, Case{longest, 0}, Case{longest + "x", kCodeFeedbackTooLong}}) {
        auto answer =
            server.Post<protocol::EmptyResponse>("/v1/user/feedback", FeedbackRequest{c.content}, token);
        EXPECT_EQ(answer.code, c.code) << c.content.size();
    }
    // The text that was one character too long left no row behind.
    EXPECT_EQ(Count(server.Storage(), "SELECT COUNT(*) FROM feedback"), 2);
    EXPECT_EQ(Count(server.Storage(), "SELECT MAX(LENGTH(content)) FROM feedback"),
              static_cast<std::int64_t>(kFeedbackMaxCharacters));
}

TEST(AccountEndpoints, AFileStoreKeepsAccountsAndTokensAcrossRestarts) {
    engine::testing::TempFolder folder;
    std::string path = (folder / "server.db").string();
    // Drawn once, outside configure, so that both servers run with the same salt.
    std::string salt = RandomSalt();
    auto configure = [&](GameServerOptions& options) {
        options.databasePath = path;
        options.salt = salt;
    };
    std::string token;
    {
        // The inner scope destroys the first server before the second opens the same file. The
        // token is declared outside so that it outlives it.
        TestServer server(configure);
        token = server.Login("device-1");
    }
    TestServer restarted(configure);
    auto info = restarted.Post<InfoResponse>("/v1/info", InfoRequest{}, token);
    EXPECT_EQ(info.code, 0) << info.msg;
    EXPECT_EQ(info.data.user_info.name, "Tindra_123456");
}

}  // namespace
}  // namespace tindra::server::testing
