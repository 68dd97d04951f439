/*
 * Reads and moves the clock of a running server. Reading is a plain GET to the time service, while
 * a move is a signed post after a login, and signing itself reads the time service.
 */
#include "tests/e2e/support/TestClock.h"

#include <httplib.h>
#include <stdexcept>
#include <string>

#include "client/net/ServerTimeProtocol.h"
#include "server/testing/TestClockProtocol.h"
#include "tests/e2e/support/SigningClient.h"

namespace tindra::e2e {
namespace {

constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kSafeHourStart = 10 * 3600;
constexpr const char* kClockAccount = "e2e-test-clock";

}  // namespace

std::int64_t ServerTime(const ServerProcess& server) {
    httplib::Client client("127.0.0.1", server.TimePort());
    auto result = client.Get("/v1/now");
    if (!result || result->status != 200) throw std::runtime_error("the time service did not answer");
    return protocol::FromJsonText<ServerTimeResponse>(result->body).CurrentTime;
}

std::int64_t AdvanceServerClock(const ServerProcess& server, std::int64_t seconds) {
    SigningClient clock(server);
    clock.Login(kClockAccount, "Clock");
    auto moved = clock.Post<server::TestClockResponse>("/v1/test/clock", server::TestClockRequest{seconds});
    if (moved.code != 0)
        throw std::runtime_error("/v1/test/clock: refused with code " + std::to_string(moved.code) + " " +
                                 moved.msg);
    return moved.data.server_time;
}

std::int64_t MoveServerClockToSafeHour(const ServerProcess& server) {
    std::int64_t now = ServerTime(server);
    // Rounds down to midnight and adds ten hours. At 212400 (day 2, 11:00) this gives 208800,
    // which is past, so a day is added: 295200, a move of 82800 seconds.
    std::int64_t target = now - now % kDay + kSafeHourStart;
    // Exactly 10:00:00 also moves on a whole day, which keeps the move between 1 and 86400
    // seconds.
    if (target <= now) target += kDay;
    return AdvanceServerClock(server, target - now);
}

int UtcHour(std::int64_t unixSeconds) {
    return static_cast<int>(unixSeconds % kDay / 3600);
}

}  // namespace tindra::e2e
