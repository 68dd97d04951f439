/*
 * Checks the endpoint that moves a test server's clock forward. Logged-in calls make the move, and
 * a separate plain HTTP client asks the time service, so the new time must show in both answers.
 * One test uses the daily check-in to show that the game rules read the same clock. The others
 * make sure that a refused request leaves the clock's offset at 0.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include "client/net/ServerTimeProtocol.h"
#include "protocol/JsonRecord.h"
#include "protocol/ServerResponse.h"
#include "server/core/EnvelopeCodes.h"
#include "server/testing/TestClockProtocol.h"
#include "tests/server/support/TestServer.h"

namespace tindra::server::testing {
namespace {

void AllowTestEndpoints(GameServerOptions& options) {
    options.allowTestEndpoints = true;
}

// Marks the test as failed and returns 0 when the service does not answer, so callers can use the
// result directly in comparisons.
std::int64_t TimeServiceNow(TestServer& server) {
    httplib::Client client("127.0.0.1", server.Server().Ports().timePort);
    auto result = client.Get("/v1/now");
    if (!result) {
        ADD_FAILURE() << "the time service did not answer";
        return 0;
    }
    return protocol::FromJsonText<ServerTimeResponse>(result->body).CurrentTime;
}

TEST(TestClock, MovesTheTimeServiceAndAnswersTheNewTime) {
    TestServer server(AllowTestEndpoints);
    std::string token = server.Login("device-1");
    std::int64_t before = TimeServiceNow(server);

    auto answer = server.Post<TestClockResponse>("/v1/test/clock", TestClockRequest{3600}, token);
    ASSERT_EQ(answer.code, kCodeOk) << answer.msg;
    EXPECT_GE(answer.data.server_time, before + 3600);
    // Up to two seconds of real time may pass between the calls, hence a range and not an exact
    // value.
    EXPECT_LE(answer.data.server_time, before + 3602);
    EXPECT_EQ(answer.t, answer.data.server_time) << "the envelope tells the new time too";
    std::int64_t after = TimeServiceNow(server);
    EXPECT_GE(after, answer.data.server_time);
    EXPECT_LE(after, answer.data.server_time + 2);

    // The largest step is itself allowed; the table of refusals further down tries the same value
    // plus 1.
    auto year = server.Post<TestClockResponse>("/v1/test/clock", TestClockRequest{kMaxTestClockStep}, token);
    EXPECT_EQ(year.code, kCodeOk) << year.msg;
    EXPECT_GE(TimeServiceNow(server), after + kMaxTestClockStep);
}

TEST(TestClock, MovesTheClockTheRulesRead) {
    TestServer server(AllowTestEndpoints);
    std::string token = server.Login("device-1");
    // Sends a new request on each call and returns just its code, so the same claim can be tried
    // before and after the move.
    auto claim = [&] {
        return server.Post<protocol::EmptyResponse>("/v1/sign/reward", protocol::EmptyResponse{}, token).code;
    };
    ASSERT_EQ(claim(), kCodeOk);
    ASSERT_NE(claim(), kCodeOk) << "one check-in a day";

    // 86400 seconds are 24 hours, enough to reach the next date whatever the time of day at the
    // start.
    auto moved = server.Post<TestClockResponse>("/v1/test/clock", TestClockRequest{86400}, token);
    ASSERT_EQ(moved.code, kCodeOk) << moved.msg;
    EXPECT_EQ(claim(), kCodeOk) << "the next day's check-in is open";
}

TEST(TestClock, IsRefusedWhenTestEndpointsAreOff) {
    TestServer server;
    std::string token = server.Login("device-1");
    auto answer = server.Post<TestClockResponse>("/v1/test/clock", TestClockRequest{3600}, token);
    EXPECT_EQ(answer.code, kCodeTestEndpointsOff);
    EXPECT_EQ(server.Server().Clock().Offset(), 0);
}

TEST(TestClock, RefusesBadSecondsAndUnsignedOrStaleRequestsWithoutMovingTheClock) {
    TestServer server(AllowTestEndpoints);
    std::string token = server.Login("device-1");
    // Spoils the digest field alone, so the request is otherwise a good one and has to fail on its
    // digest.
    auto breakDigest = [](protocol::FormFields& form) {
        for (auto& [name, value] : form) {
            if (name == "digest") value = std::string(32, '0');
        }
    };
    // Each case differs from a good request in one respect. They are sent as raw calls so that
    // they can carry "soon" as the seconds or leave the field out.
    struct Case {
        const char* what;
        SignedCall call;
        std::int32_t code;
    };
    // Base for the stale case, which claims to have been sent 1000 seconds before this moment.
    std::int64_t now = server.Server().Clock().Now();
    for (const Case& each : {
             Case{"zero", {"/v1/test/clock", {{"seconds", 0}}, token}, kCodeBadFields},
             Case{"negative", {"/v1/test/clock", {{"seconds", -60}}, token}, kCodeBadFields},
             Case{"over a year",
                  {"/v1/test/clock", {{"seconds", kMaxTestClockStep + 1}}, token},
                  kCodeBadFields},
             Case{"not a number", {"/v1/test/clock", {{"seconds", "soon"}}, token}, kCodeBadFields},
             Case{"missing", {"/v1/test/clock", nlohmann::ordered_json::object(), token}, kCodeBadFields},
             Case{"no token", {"/v1/test/clock", {{"seconds", 60}}}, kCodeTokenInvalid},
             Case{"stale t", {"/v1/test/clock", {{"seconds", 60}}, token, now - 1000}, kCodeStaleTime},
             Case{
                 "bad digest", {"/v1/test/clock", {{"seconds", 60}}, token, {}, breakDigest}, kCodeBadDigest},
         }) {
        auto answer = TestServer::Read<TestClockResponse>(server.Send(each.call));
        EXPECT_EQ(answer.code, each.code) << each.what << ": " << answer.msg;
        // Checked after each case, so a request that was refused but still moved the clock is
        // reported by name.
        EXPECT_EQ(server.Server().Clock().Offset(), 0) << each.what;
    }
}

}  // namespace
}  // namespace tindra::server::testing
