/*
 * Checks binding a Facebook id to an account that began as a device login. After a successful bind
 * both logins lead to one account, while a refused bind must leave the existing links as they
 * were. Balances are set directly with Give, so the answers can be matched to a particular
 * account.
 */
#include <gtest/gtest.h>

#include "client/net/LoginProtocol.h"
#include "server/account/AccountCodes.h"
#include "server/account/Ledger.h"
#include "server/core/storage/IStorage.h"
#include "tests/server/support/Balances.h"
#include "tests/server/support/TestServer.h"

namespace tindra::server::testing {
namespace {

using LoginProtocol::AccountInfo;
using LoginProtocol::BindAccountRequest;
using LoginProtocol::BindAccountResponse;
using LoginProtocol::InfoRequest;
using LoginProtocol::InfoResponse;

TEST(Bind, BindingAFreeFacebookIdMakesFacebookLoginsFindTheDeviceAccount) {
    TestServer server;
    std::string token = server.Login("device-1");
    Give(server, server.AccountId("device-1"), 500, 0);
    auto bind = server.Post<BindAccountResponse>("/v1/user/bind",
                                                 BindAccountRequest{"fb-1", 1, "Ann", "aGk="}, token);
    ASSERT_EQ(bind.code, 0) << bind.msg;

    // Logs in by the Facebook id alone. The 500 coins given to the device account must show up
    // here, which proves that no new account was made.
    std::string facebookToken = server.Login("fb-1", 1);
    auto info = server.Post<InfoResponse>("/v1/info", InfoRequest{}, facebookToken);
    EXPECT_EQ(info.data.user_info.account_type, 1);
    EXPECT_EQ(info.data.user_info.name, "Ann");
    EXPECT_EQ(info.data.user_info.avatar, "aGk=");
    EXPECT_EQ(info.data.user_info.coins, 500);
    EXPECT_EQ(server.AccountId("fb-1", 1), server.AccountId("device-1"));
}

TEST(Bind, AFacebookIdOfAnotherAccountAnswers1001WithBothAccounts) {
    TestServer server;
    std::string owner = server.Login("device-1");
    ASSERT_EQ(
        server.Post<BindAccountResponse>("/v1/user/bind", BindAccountRequest{"fb-1", 1, "Ann", "0"}, owner)
            .code,
        0);
    // The last argument is cash in hundredths: 1201 is reported as 12.01 and, for the guest below,
    // 7 as 0.07.
    Give(server, server.AccountId("device-1"), 1200, 1201);
    std::string guest = server.Login("device-2");
    Give(server, server.AccountId("device-2"), 30, 7);

    auto bind =
        server.Post<BindAccountResponse>("/v1/user/bind", BindAccountRequest{"fb-1", 1, "Ann", "0"}, guest);
    EXPECT_EQ(bind.code, kCodeAccountBoundElsewhere);
    // The refusal still carries data: bind_info describes the account that holds the id, and
    // guess_info the account that asked for it.
    EXPECT_EQ(bind.data.bind_info, (AccountInfo{"Ann", "0", 1200, 12.01f}));
    EXPECT_EQ(bind.data.guess_info, (AccountInfo{"Tindra_123456", "0", 30, 0.07f}));
    EXPECT_EQ(server.AccountId("fb-1", 1), server.AccountId("device-1"))
        << "the binding stays with its owner";
}

TEST(Bind, RefusalsLeaveTheAccountUnbound) {
    TestServer server;
    std::string token = server.Login("device-1");
    struct Case {
        BindAccountRequest request;
        std::int32_t code;
    };
    // An empty id is what a Facebook login without a user id sends; binding it would share one account.
    for (const Case& c :
         {Case{{"", 1, "Ann", "0"}, kCodeBadFields}, Case{{"fb-1", 0, "Ann", "0"}, kCodeBadFields}}) {
        EXPECT_EQ(server.Post<BindAccountResponse>("/v1/user/bind", c.request, token).code, c.code);
    }
    // AccountId gives 0 when no account has that id and type, so neither refusal left a link.
    EXPECT_EQ(server.AccountId("", 1), 0);
    EXPECT_EQ(server.AccountId("fb-1", 1), 0);

    // This bind has to succeed first. The next one uses a free id and is refused only because the
    // account already has a Facebook id.
    ASSERT_EQ(
        server.Post<BindAccountResponse>("/v1/user/bind", BindAccountRequest{"fb-1", 1, "Ann", "0"}, token)
            .code,
        0);
    EXPECT_EQ(
        server.Post<BindAccountResponse>("/v1/user/bind", BindAccountRequest{"fb-2", 1, "Bo", "0"}, token)
            .code,
        kCodeAlreadyBound);
    EXPECT_EQ(server.AccountId("fb-2", 1), 0);
}

}  // namespace
}  // namespace tindra::server::testing
