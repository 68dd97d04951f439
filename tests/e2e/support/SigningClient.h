#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "protocol/JsonRecord.h"
#include "protocol/ServerResponse.h"
#include "tests/e2e/support/ServerProcess.h"

namespace tindra::e2e {

/// A second player beside the client under test: posts records to a running server signed as the client
/// signs them (the server's salt, `t` from its own clock, the token once logged in), without any of the
/// client's state. Throws std::runtime_error when the server does not answer or the answer does not
/// decode. Test thread only.
class SigningClient {
public:
    explicit SigningClient(const ServerProcess& server) : m_Server(server) {}

    /// Logs in a device account `account` named `name`; throws when refused.
    void Login(const std::string& account, const std::string& name);

    /// The envelope of `path` ("/v1/invite/info") for `record`, whatever its code.
    template <class Answer, class Record>
    protocol::ServerResponse<Answer> Post(const std::string& path, const Record& record) const {
        return protocol::FromJsonText<protocol::ServerResponse<Answer>>(
            PostText(path, protocol::ToJson(record)));
    }
    template <class Answer>
    protocol::ServerResponse<Answer> Post(const std::string& path) const {
        return protocol::FromJsonText<protocol::ServerResponse<Answer>>(
            PostText(path, nlohmann::ordered_json::object()));
    }

    /// The decoded answer text of a signed POST of `record`'s fields.
    std::string PostText(const std::string& path, nlohmann::ordered_json record) const;

private:
    const ServerProcess& m_Server;
    std::string m_Token;
};

}  // namespace tindra::e2e
