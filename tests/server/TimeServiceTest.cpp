/*
 * Checks that the time service answers with the server's adjustable clock, as plain JSON, on a
 * port apart from the game's.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include "client/net/ServerTimeProtocol.h"
#include "protocol/JsonRecord.h"
#include "tests/server/support/TestServer.h"

namespace tindra::server::testing {
namespace {

TEST(TimeService, AnswersTheServerClockAsPlainJsonOnItsOwnPort) {
    TestServer server;
    // Puts the clock a day ahead, so an answer taken straight from the system time would fall
    // below `expected`.
    server.Server().Clock().Advance(86400);
    std::int64_t expected = server.Server().Clock().Now();
    EXPECT_EQ(server.Server().TimeUrl(),
              "http://127.0.0.1:" + std::to_string(server.Server().Ports().timePort) + "/v1/now");

    httplib::Client client("127.0.0.1", server.Server().Ports().timePort);
    auto result = client.Get("/v1/now");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->get_header_value("Content-Type"), "application/json");
    auto answer = protocol::FromJsonText<ServerTimeResponse>(result->body);
    EXPECT_GE(answer.CurrentTime, expected);
    // Leaves two seconds for the request itself.
    EXPECT_LE(answer.CurrentTime, expected + 2);

    httplib::Client game("127.0.0.1", server.Server().Ports().port);
    auto wrongPort = game.Get("/v1/now");
    // The game port must really reply: a failed connection gives an empty result, not a 404.
    ASSERT_TRUE(wrongPort);
    EXPECT_EQ(wrongPort->status, 404) << "the game port serves only signed POSTs";
}

}  // namespace
}  // namespace tindra::server::testing
