/*
 * Runs the built server program as a child process and deals with it only from outside: through
 * its two ports, its output and error streams, its exit status and signals. The tests learn the
 * ports from the lines the program prints, so ReadUrls has to come before any request. Requests
 * are signed with a random salt, which the program receives by flag in one test and from the
 * environment in the other.
 */
#include <chrono>
#include <ctime>
#include <filesystem>
#include <gtest/gtest.h>
#include <httplib.h>
#include <regex>
#include <signal.h>

#include "client/net/LoginProtocol.h"
#include "client/net/ServerTimeProtocol.h"
#include "client/ui/main/DeleteDataProtocol.h"
#include "protocol/ServerResponse.h"
#include "tests/server/support/ChildProcess.h"
#include "tests/server/support/TestServer.h"
#include "tests/support/TempFolder.h"

namespace tindra::server::testing {
namespace {

using namespace std::chrono_literals;

// A port stays 0 when its line did not match; ReadUrls reports that, and the tests stop on a zero
// game port.
struct Started {
    std::uint16_t port = 0;
    std::uint16_t timePort = 0;
};

// The program prints its two URLs once both listeners are bound.
Started ReadUrls(ChildProcess& child) {
    std::smatch match;
    Started started;
    // The game line is expected first and the time line second. regex_match needs the whole line
    // to fit, so any extra text also leaves the port at 0.
    std::string game = child.ReadLine(20s);
    if (std::regex_match(game, match,
                         std::regex(R"(tindra-server: game server http://127\.0\.0\.1:(\d+)/v)"))) {
        started.port = static_cast<std::uint16_t>(std::stoi(match[1]));
    }
    std::string time = child.ReadLine(20s);
    if (std::regex_match(time, match,
                         std::regex(R"(tindra-server: time service http://127\.0\.0\.1:(\d+)/v1/now)"))) {
        started.timePort = static_cast<std::uint16_t>(std::stoi(match[1]));
    }
    EXPECT_NE(started.port, 0) << game;
    EXPECT_NE(started.timePort, 0) << time;
    return started;
}

// The child judges request times by its own clock, which runs on real time here, so the requests
// are signed with real time too.
std::int64_t WallClock() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

TEST(ServerProgram, ServesTheGameAndTimePortsWithItsFlagsAndEndsOnSigterm) {
    engine::testing::TempFolder folder;
    std::string salt = RandomSalt();
    ChildProcess child(
        TINDRA_SERVER_PROGRAM,
        {"--host", "127.0.0.1", "--port", "0", "--time-port", "0", "--db", (folder / "server.db").string(),
         "--salt", salt, "--seed", "11", "--allow-test-endpoints", "--offerwall-secret", "postback"},
        {});
    Started started = ReadUrls(child);
    ASSERT_NE(started.port, 0);

    LoginProtocol::LoginRequest login{"device-1", 0, "device-1", "Tindra_100000", "0"};
    auto answer = TestServer::Read<LoginProtocol::LoginResponse>(
        SignedPost(started.port, salt, {"/v1/user/login", protocol::ToJson(login)}, WallClock()));
    ASSERT_EQ(answer.code, 0) << answer.msg;
    // Only with --allow-test-endpoints does the delete go through.
    auto deleted = TestServer::Read<protocol::EmptyResponse>(SignedPost(
        started.port, salt,
        {"/v1/test/user/delete", protocol::ToJson(DeleteDataRequest{"device-1"}), answer.data.token},
        WallClock()));
    EXPECT_EQ(deleted.code, 0) << deleted.msg;

    httplib::Client time("127.0.0.1", started.timePort);
    auto now = time.Get("/v1/now");
    ASSERT_TRUE(now);
    // Five seconds leave room for the delay between the server's answer and this look at the
    // clock.
    EXPECT_NEAR(protocol::FromJsonText<ServerTimeResponse>(now->body).CurrentTime, WallClock(), 5);
    EXPECT_TRUE(std::filesystem::exists(folder / "server.db"));

    child.Signal(SIGTERM);
    // Status 0 means that the program caught the signal and ended by itself; the default action of
    // SIGTERM would have killed it.
    EXPECT_EQ(child.Wait(), 0);
}

TEST(ServerProgram, TakesTheSaltFromTheEnvironmentAndRefusesToStartWithoutOne) {
    {
        // This child ends without a signal, so the test can wait for it first and then read its
        // errors to the end.
        ChildProcess refused(TINDRA_SERVER_PROGRAM, {}, {});
        EXPECT_EQ(refused.Wait(), 2);
        EXPECT_NE(refused.ReadAllErrors().find("no request salt; pass --salt or set TINDRA_SALT"),
                  std::string::npos);
    }
    std::string salt = RandomSalt();
    ChildProcess child(TINDRA_SERVER_PROGRAM, {}, {"TINDRA_SALT=" + salt});
    Started started = ReadUrls(child);
    ASSERT_NE(started.port, 0);
    LoginProtocol::LoginRequest login{"device-1", 0, "device-1", "Tindra_100000", "0"};
    auto answer = TestServer::Read<LoginProtocol::LoginResponse>(
        SignedPost(started.port, salt, {"/v1/user/login", protocol::ToJson(login)}, WallClock()));
    EXPECT_EQ(answer.code, 0) << answer.msg;
    child.Signal(SIGINT);
    EXPECT_EQ(child.Wait(), 0);
}

}  // namespace
}  // namespace tindra::server::testing
