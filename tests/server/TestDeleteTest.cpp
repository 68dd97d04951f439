/*
 * Checks that the test-only delete endpoint is refused unless it is switched on, and that it then
 * removes the caller's own account and no other, with account ids read back from the server as
 * proof.
 */
#include <gtest/gtest.h>

#include "client/net/LoginProtocol.h"
#include "client/ui/main/DeleteDataProtocol.h"
#include "protocol/ServerResponse.h"
#include "server/account/AccountCodes.h"
#include "tests/server/support/TestServer.h"

namespace tindra::server::testing {
namespace {

using LoginProtocol::InfoRequest;
using LoginProtocol::InfoResponse;

TEST(TestDelete, IsRefusedWhenTestEndpointsAreOff) {
    TestServer server;
    std::string token = server.Login("device-1");
    auto answer =
        server.Post<protocol::EmptyResponse>("/v1/test/user/delete", DeleteDataRequest{"device-1"}, token);
    EXPECT_EQ(answer.code, kCodeTestEndpointsOff);
    // An id of 0 stands for no account, so the refused call must have left this one in place.
    EXPECT_NE(server.AccountId("device-1"), 0);
}

TEST(TestDelete, DeletesOnlyTheCallersOwnAccount) {
    TestServer server([](GameServerOptions& options) { options.allowTestEndpoints = true; });
    std::string token = server.Login("device-1");
    server.Login("device-2");
    // An empty device name must be refused like another player's, and not be taken to mean the
    // caller.
    for (const char* other : {"device-2", ""}) {
        auto answer =
            server.Post<protocol::EmptyResponse>("/v1/test/user/delete", DeleteDataRequest{other}, token);
        EXPECT_EQ(answer.code, kCodeNotOwnAccount) << other;
    }
    EXPECT_NE(server.AccountId("device-2"), 0);

    auto own =
        server.Post<protocol::EmptyResponse>("/v1/test/user/delete", DeleteDataRequest{"device-1"}, token);
    EXPECT_EQ(own.code, 0) << own.msg;
    EXPECT_EQ(server.AccountId("device-1"), 0);
    // The token was issued before the deletion and must stop working with the account.
    EXPECT_EQ(server.Post<InfoResponse>("/v1/info", InfoRequest{}, token).code, kCodeTokenInvalid);
    EXPECT_NE(server.AccountId("device-2"), 0);
}

}  // namespace
}  // namespace tindra::server::testing
