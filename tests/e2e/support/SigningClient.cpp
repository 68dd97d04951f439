/*
 * Sends signed form posts to the running server as an independent player. Login stores the session
 * token, and PostText, which the Post templates call, adds time and token to the record, signs it
 * with the server's salt and decodes the reply.
 */
#include "tests/e2e/support/SigningClient.h"

#include <httplib.h>
#include <stdexcept>

#include "client/net/LoginProtocol.h"
#include "engine/net/FormEncoder.h"
#include "protocol/ResponseCoding.h"
#include "protocol/Signing.h"
#include "tests/e2e/support/TestClock.h"

namespace tindra::e2e {

void SigningClient::Login(const std::string& account, const std::string& name) {
    LoginProtocol::LoginRequest login{account, 0, account, name, "0"};
    auto answer = Post<LoginProtocol::LoginResponse>("/v1/user/login", login);
    if (answer.code != 0 || answer.data.token.empty())
        throw std::runtime_error("login of " + account + " refused with code " + std::to_string(answer.code));
    m_Token = answer.data.token;
}

std::string SigningClient::PostText(const std::string& path, nlohmann::ordered_json record) const {
    // Time and token go in before CreateToken, which computes the signature from the finished
    // record.
    record["t"] = ServerTime(m_Server);
    if (!m_Token.empty()) record["token"] = m_Token;
    protocol::FormFields form = protocol::CreateForm(record, protocol::CreateToken(record, m_Server.Salt()));
    httplib::Client client("127.0.0.1", m_Server.Port());
    // "/v" is the path of the base URL, so "/v1/user/login" is posted to "/v/v1/user/login".
    auto result =
        client.Post(("/v" + path).c_str(), engine::EncodeForm(form), "application/x-www-form-urlencoded");
    if (!result || result->status != 200) throw std::runtime_error(path + ": the server did not answer");
    return protocol::DncodeServerResponse(result->body);
}

}  // namespace tindra::e2e
