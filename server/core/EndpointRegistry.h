#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "protocol/FormFields.h"
#include "protocol/FormRecord.h"
#include "protocol/JsonProblems.h"
#include "protocol/JsonRecord.h"
#include "protocol/ServerResponse.h"
#include "server/core/EndpointReply.h"
#include "server/core/RequestContext.h"

namespace tindra::server {

/// Whether an endpoint needs the caller's access token. Only login goes without.
enum class TokenRule { Required, NotChecked };

/// How an endpoint uses the store. Writes: in a write transaction. ReadsFirst: for an endpoint that
/// usually writes nothing; it runs in a read transaction, which waits for no writer, and when it comes to
/// a write it starts again from the beginning in a write transaction.
enum class StoreAccess { Writes, ReadsFirst };

/// A handler's result after encoding: the envelope code and the envelope's JSON text.
struct EncodedReply {
    std::int32_t code = kCodeOk;
    std::string json;
};

/// A handler's result before encoding: the envelope code, and what makes its JSON text, called after the
/// transaction has ended so no lock is held while it runs.
struct HandlerReply {
    std::int32_t code = kCodeOk;
    std::function<std::string()> encode;
};

/// One signed endpoint, its record types erased. `prepare` reads the request record from the form and
/// returns the call that runs the handler on it; read problems go to `problems`.
struct Endpoint {
    using Call = std::function<HandlerReply(RequestContext&)>;

    std::string path;
    TokenRule tokenRule = TokenRule::Required;
    StoreAccess access = StoreAccess::Writes;
    std::function<Call(const protocol::FormFields&, protocol::JsonProblems&)> prepare;
};

/// The account a token belongs to, if the token is known and not expired at `now`; reads inside `tx`.
using TokenVerifier =
    std::function<std::optional<std::int64_t>(Transaction& tx, std::string_view token, std::int64_t now)>;

/// Every signed endpoint of the server, by path ("/v1/..."). Filled at start-up by the modules, read-only
/// once the server runs (then safe from any thread).
class EndpointRegistry {
public:
    template <class Request, class Answer>
    using Handler = std::function<Reply<Answer>(RequestContext&, const Request&)>;

    /// Registers `handler` for `path`. The framework reads `Request` from the form, checks the token by
    /// `rule`, runs the handler in one transaction and answers ServerResponse<Answer>. Called on a worker
    /// thread, concurrently with other requests; keep shared state in the store. Throws
    /// std::logic_error when the path is taken.
    template <class Request, class Answer>
    void Add(std::string path, TokenRule rule, Handler<Request, Answer> handler) {
        Add<Request, Answer>(std::move(path), rule, StoreAccess::Writes, std::move(handler));
    }
    /// As above, with the store used as `access` says. A ReadsFirst handler may run twice for one request
    /// (the first run's changes are never seen), so it must do nothing outside the store.
    template <class Request, class Answer>
    void Add(std::string path, TokenRule rule, StoreAccess access, Handler<Request, Answer> handler) {
        auto shared = std::make_shared<Handler<Request, Answer>>(std::move(handler));
        auto prepare = [shared](const protocol::FormFields& fields, protocol::JsonProblems& problems) {
            return Endpoint::Call(
                [shared, request = protocol::FromForm<Request>(fields, &problems)](RequestContext& context) {
                    Reply<Answer> reply = (*shared)(context, request);
                    // Braces: clang 14 has no parenthesised aggregate initialisation.
                    auto envelope =
                        std::make_shared<protocol::ServerResponse<Answer>>(protocol::ServerResponse<Answer>{
                            reply.code, context.now, std::move(reply.msg), std::move(reply.data)});
                    return HandlerReply{reply.code, [envelope] { return protocol::ToJsonText(*envelope); }};
                });
        };
        Endpoint endpoint{std::move(path), rule, access, std::move(prepare)};
        Insert(std::move(endpoint));
    }

    /// The endpoint at `path`, or null.
    const Endpoint* Find(std::string_view path) const;

    /// Sets how tokens are checked (the account module does); without one every token is refused.
    void SetTokenVerifier(TokenVerifier verifier) { m_Verifier = std::move(verifier); }
    const TokenVerifier& Verifier() const { return m_Verifier; }

private:
    void Insert(Endpoint endpoint);

    std::unordered_map<std::string, Endpoint> m_Endpoints;
    TokenVerifier m_Verifier;
};

}  // namespace tindra::server
