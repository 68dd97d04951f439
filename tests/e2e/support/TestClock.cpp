#include "tests/e2e/support/TestClock.h"

#include <httplib.h>
#include <stdexcept>
#include <string>

#include "client/net/LoginProtocol.h"
#include "client/net/ServerTimeProtocol.h"
#include "engine/net/FormEncoder.h"
#include "protocol/JsonRecord.h"
#include "protocol/ResponseCoding.h"
#include "protocol/ServerResponse.h"
#include "protocol/Signing.h"
#include "server/testing/TestClockProtocol.h"

namespace tindra::e2e {
namespace {

constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kSafeHourStart = 10 * 3600;
constexpr const char* kClockAccount = "e2e-test-clock";

/// Posts `record` signed as the client signs, with `t` from the server's own clock, and reads the envelope.
template <class Answer>
protocol::ServerResponse<Answer> Post(const ServerProcess& server, const std::string& path,
                                      nlohmann::ordered_json record, const std::string& token) {
    record["t"] = ServerTime(server);
    if (!token.empty()) record["token"] = token;
    protocol::FormFields form = protocol::CreateForm(record, protocol::CreateToken(record, server.Salt()));
    httplib::Client client("127.0.0.1", server.Port());
    auto result =
        client.Post(("/v" + path).c_str(), engine::EncodeForm(form), "application/x-www-form-urlencoded");
    if (!result || result->status != 200) throw std::runtime_error(path + ": the server did not answer");
    protocol::JsonProblems problems;
    auto envelope = protocol::FromJsonText<protocol::ServerResponse<Answer>>(
        protocol::DncodeServerResponse(result->body), &problems);
    if (!problems.empty() || envelope.code != 0) {
        throw std::runtime_error(path + ": refused with code " + std::to_string(envelope.code) + " " +
                                 envelope.msg);
    }
    return envelope;
}

}  // namespace

std::int64_t ServerTime(const ServerProcess& server) {
    httplib::Client client("127.0.0.1", server.TimePort());
    auto result = client.Get("/v1/now");
    if (!result || result->status != 200) throw std::runtime_error("the time service did not answer");
    return protocol::FromJsonText<ServerTimeResponse>(result->body).CurrentTime;
}

std::int64_t AdvanceServerClock(const ServerProcess& server, std::int64_t seconds) {
    LoginProtocol::LoginRequest login{kClockAccount, 0, kClockAccount, "Clock", "0"};
    std::string token =
        Post<LoginProtocol::LoginResponse>(server, "/v1/user/login", protocol::ToJson(login), "").data.token;
    server::TestClockRequest move{seconds};
    return Post<server::TestClockResponse>(server, "/v1/test/clock", protocol::ToJson(move), token)
        .data.server_time;
}

std::int64_t MoveServerClockToSafeHour(const ServerProcess& server) {
    std::int64_t now = ServerTime(server);
    std::int64_t target = now - now % kDay + kSafeHourStart;
    if (target <= now) target += kDay;
    return AdvanceServerClock(server, target - now);
}

int UtcHour(std::int64_t unixSeconds) {
    return static_cast<int>(unixSeconds % kDay / 3600);
}

}  // namespace tindra::e2e
