#pragma once

#include <string>
#include <string_view>

#include "server/core/EndpointRegistry.h"

namespace tindra::server {

class IStorage;
class ServerClock;
class ServerLog;
class ServerRandom;

/// An HTTP answer of the game server.
struct HttpReply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
};

/// The checks and the transaction around every signed endpoint, in this order: the body is a form (else
/// HTTP 400) with "digest" and a decimal "t" (else 400); the digest matches (else kCodeBadDigest); `t` is
/// within kTimeWindowSeconds of the clock (else kCodeStaleTime); then inside one transaction the token
/// (else kCodeTokenInvalid), the record's fields (else kCodeBadFields) and the handler, committed only
/// when it answers code 0. The transaction is a read one for a ReadsFirst endpoint until it writes (see
/// StoreAccess), and the answer is encoded after it has ended. Exceptions answer kCodeServerError and are
/// logged, never rethrown. Signed answers are the envelope's JSON in reversed Base64. Thread-safe; every
/// reference must outlive it.
class RequestPipeline {
public:
    RequestPipeline(IStorage& storage, const ServerClock& clock, ServerRandom& random, ServerLog& log,
                    const TokenVerifier& verifier, std::string salt);

    /// Answers one request to `endpoint` whose body is `body`.
    HttpReply Handle(const Endpoint& endpoint, std::string_view body) const;

private:
    EncodedReply Run(const Endpoint& endpoint, const protocol::FormFields& fields, std::int64_t now) const;
    /// The token, the record's problems and the handler, inside `tx`.
    HandlerReply Attempt(const Endpoint& endpoint, const Endpoint::Call& call,
                         const protocol::FormFields& fields, const protocol::JsonProblems& problems,
                         std::int64_t now, Transaction& tx) const;
    HttpReply Signed(std::int32_t code, std::string_view msg, std::int64_t now) const;

    IStorage& m_Storage;
    const ServerClock& m_Clock;
    ServerRandom& m_Random;
    ServerLog& m_Log;
    const TokenVerifier& m_Verifier;
    std::string m_Salt;
};

}  // namespace tindra::server
