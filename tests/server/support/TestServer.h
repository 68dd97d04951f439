#pragma once

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "protocol/FormFields.h"
#include "protocol/JsonRecord.h"
#include "protocol/ServerResponse.h"
#include "server/GameServer.h"

namespace tindra::server::testing {

/// One signed request as the client builds it, with the knobs tests turn to break it.
struct SignedCall {
    using Tamper = std::function<void(protocol::FormFields&)>;

    SignedCall(std::string path, nlohmann::ordered_json record = nlohmann::ordered_json::object(),
               std::string token = {}, std::optional<std::int64_t> t = {}, Tamper tamper = {})
        : path(std::move(path)),
          record(std::move(record)),
          token(std::move(token)),
          t(t),
          tamper(std::move(tamper)) {}

    std::string path;
    nlohmann::ordered_json record;
    std::string token;              // empty: no token field, as the client does
    std::optional<std::int64_t> t;  // default: the server clock now
    Tamper tamper;                  // edits the signed form before it is sent
};

/// What came back: the HTTP status, the raw body and, for a 200, the decoded envelope JSON.
struct RawAnswer {
    int status = 0;
    std::string body;
    std::string json;
};

/// A GameServer on loopback ports with a fresh salt, a seed and an in-memory store (unless configured),
/// plus a signing HTTP client. Log lines are collected for tests that expect one.
class TestServer {
public:
    using Configure = std::function<void(GameServerOptions&)>;
    using Extend = std::function<void(ModuleHost&)>;

    explicit TestServer(const Configure& configure = {}, const Extend& extend = {});

    GameServer& Server() { return *m_Server; }
    IStorage& Storage() { return *m_Server->Storage(); }
    const std::string& Salt() const { return m_Salt; }

    /// Sends a signed POST to the game server.
    RawAnswer Send(const SignedCall& call);
    /// Sends `record` and reads the envelope as ServerResponse<Answer>; fails the test on a non-200.
    template <class Answer, class Request>
    protocol::ServerResponse<Answer> Post(const std::string& path, const Request& request,
                                          const std::string& token) {
        return Read<Answer>(Send({path, protocol::ToJson(request), token}));
    }
    template <class Answer>
    static protocol::ServerResponse<Answer> Read(const RawAnswer& answer);

    /// Logs a device account in; its token (empty, with a test failure, when login fails).
    std::string Login(const std::string& device, std::int32_t accountType = 0);
    /// The account id a login with this account and type maps to, or 0.
    std::int64_t AccountId(const std::string& account, std::int32_t accountType = 0);

    std::vector<std::string> ErrorLines();

private:
    std::string m_Salt;
    std::mutex m_LogMutex;
    std::vector<std::string> m_Errors;
    std::optional<GameServer> m_Server;
};

/// A fresh 32-character salt from the system's random source.
std::string RandomSalt();

/// Signs `call` with `salt` as the client does (record fields, t, token, version_code, test, digest) and
/// posts it to the game server on loopback `port`; `now` is the t used when the call sets none.
RawAnswer SignedPost(std::uint16_t port, const std::string& salt, const SignedCall& call, std::int64_t now);

template <class Answer>
protocol::ServerResponse<Answer> TestServer::Read(const RawAnswer& answer) {
    protocol::ServerResponse<Answer> envelope;
    envelope.code = -1;
    if (answer.status != 200) {
        ADD_FAILURE() << "HTTP " << answer.status << ": " << answer.body;
        return envelope;
    }
    protocol::JsonProblems problems;
    envelope = protocol::FromJsonText<protocol::ServerResponse<Answer>>(answer.json, &problems);
    EXPECT_TRUE(problems.empty()) << answer.json;
    return envelope;
}

}  // namespace tindra::server::testing
