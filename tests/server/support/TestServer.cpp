/*
 * Runs a game server inside the test process and talks to it over real HTTP. The constructor
 * settles the options, builds the server, lets the test extend it and only then starts it. A call
 * goes through Send to SignedPost, which builds and signs the form, posts it and decodes a 200
 * answer. Error log lines are gathered under a mutex for ErrorLines to copy out.
 */
#include "tests/server/support/TestServer.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/rand.h>

#include "client/net/LoginProtocol.h"
#include "engine/net/FormEncoder.h"
#include "protocol/ResponseCoding.h"
#include "protocol/Signing.h"
#include "server/account/AccountStore.h"
#include "server/core/storage/IStorage.h"
#include "tests/server/support/PostgresInstance.h"

namespace tindra::server::testing {

std::string RandomSalt() {
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char bytes[32];
    if (RAND_bytes(bytes, sizeof(bytes)) != 1) throw std::runtime_error("RAND_bytes failed");
    std::string salt;
    // Each random byte gives one character: 37 % 36 is 1, which picks 'b'.
    for (unsigned char byte : bytes) salt += kAlphabet[byte % 36];
    return salt;
}

TestServer::TestServer(const Configure& configure, const Extend& extend) : m_Salt(RandomSalt()) {
    GameServerOptions options;
    options.salt = m_Salt;
    options.seed = 7;
    options.log = [this](LogLevel level, std::string_view line) {
        if (level != LogLevel::Error) return;
        std::lock_guard lock(m_LogMutex);
        m_Errors.emplace_back(line);
    };
    // Runs before the engine is chosen, so a database path set here is the one compared with
    // ":memory:" below.
    if (configure) configure(options);
    // The whole suite runs once per engine; tests that pick a file of their own keep it.
    if (TestsUsePostgres() && options.databasePath == ":memory:")
        options.databasePath = SharedPostgres().NewDatabase();
    // The configure hook may have replaced the salt, and requests must be signed with the one the
    // server uses. It is read back before options is moved from.
    m_Salt = options.salt;
    m_Server.emplace(std::move(options));
    // Extensions go in between construction and Start, so their endpoints are registered before
    // the first request.
    if (extend) extend(m_Server->Host());
    m_Server->Start();
}

RawAnswer TestServer::Send(const SignedCall& call) {
    return SignedPost(m_Server->Ports().port, m_Salt, call, m_Server->Clock().Now());
}

RawAnswer SignedPost(std::uint16_t port, const std::string& salt, const SignedCall& call, std::int64_t now) {
    nlohmann::ordered_json parameters = call.record;
    parameters["t"] = call.t.value_or(now);
    if (!call.token.empty()) parameters["token"] = call.token;
    parameters["version_code"] = 1;
    parameters["test"] = 0;
    // The digest covers the parameters as they stand here, so fields must be set above this line.
    // Tampering comes afterwards and leaves the digest as it was unless the hook edits it too.
    protocol::FormFields form = protocol::CreateForm(parameters, protocol::CreateToken(parameters, salt));
    if (call.tamper) call.tamper(form);

    httplib::Client client("127.0.0.1", port);
    auto result = client.Post(("/v" + call.path).c_str(), engine::EncodeForm(form),
                              "application/x-www-form-urlencoded");
    RawAnswer answer;
    if (!result) {
        // Status stays 0 on this path, so Read also reports a failure and returns code -1.
        ADD_FAILURE() << "no answer from " << call.path << ": " << httplib::to_string(result.error());
        return answer;
    }
    answer.status = result->status;
    answer.body = result->body;
    if (answer.status == 200) answer.json = protocol::DncodeServerResponse(answer.body);
    return answer;
}

std::string TestServer::Login(const std::string& device, std::int32_t accountType) {
    LoginProtocol::LoginRequest request{device, accountType, device, "Tindra_123456", "0"};
    auto answer = Post<LoginProtocol::LoginResponse>("/v1/user/login", request, "");
    EXPECT_EQ(answer.code, 0) << answer.msg;
    return answer.data.token;
}

std::int64_t TestServer::AccountId(const std::string& account, std::int32_t accountType) {
    auto tx = Storage().Begin();
    auto found = FindAccount(*tx, account, accountType);
    return found ? found->id : 0;
}

std::vector<std::string> TestServer::ErrorLines() {
    std::lock_guard lock(m_LogMutex);
    return m_Errors;
}

}  // namespace tindra::server::testing
