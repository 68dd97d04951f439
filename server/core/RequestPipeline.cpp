/*
 * Takes a signed form request from raw body to encoded answer. Handle does the checks that need no
 * storage, Run chooses the transaction and turns exceptions into answers, and Attempt does the
 * work that needs the transaction. An attempt may be repeated, so its result is a code plus a
 * deferred encoder, and the JSON is built only for the attempt that counts. One clock reading
 * serves the whole request.
 */
#include "server/core/RequestPipeline.h"

#include <charconv>
#include <openssl/crypto.h>
#include <optional>

#include "protocol/ResponseCoding.h"
#include "protocol/Signing.h"
#include "server/core/FormBody.h"
#include "server/core/ServerClock.h"
#include "server/core/ServerLog.h"
#include "server/core/storage/ConflictRetry.h"
#include "server/core/storage/IStorage.h"
#include "server/core/storage/StorageError.h"

namespace tindra::server {
namespace {

// Accepts the text only if the number uses all of it: "12x", " 12", "+12", an empty string and a
// value too large for T all give nullopt, as does a null pointer from a missing field.
template <class T>
std::optional<T> ParseDecimal(const std::string* text) {
    if (text == nullptr) return std::nullopt;
    T value{};
    auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc{} || end != text->data() + text->size()) return std::nullopt;
    return value;
}

// CRYPTO_memcmp takes the same time wherever the bytes differ, so timing does not tell how much of
// a guessed digest was right. It reads the same length from both buffers, hence the size check
// first.
bool SameDigest(const std::string& expected, const std::string& given) {
    return expected.size() == given.size() && CRYPTO_memcmp(expected.data(), given.data(), given.size()) == 0;
}

std::string JoinProblems(const protocol::JsonProblems& problems) {
    std::string text = "bad fields: ";
    for (std::size_t index = 0; index < problems.size(); ++index) {
        if (index > 0) text += "; ";
        text += problems[index];
    }
    return text;
}

// Builds an envelope with empty data.
EncodedReply PlainReply(std::int32_t code, std::string msg, std::int64_t now) {
    protocol::ServerResponse<protocol::EmptyResponse> envelope{code, now, std::move(msg), {}};
    try {
        return EncodedReply{code, protocol::ToJsonText(envelope)};
    } catch (const protocol::ProtocolError&) {
        // A refusal message quoting text that is not UTF-8; the code alone still says what happened.
        envelope.msg.clear();
        return EncodedReply{code, protocol::ToJsonText(envelope)};
    }
}

// How far `sent` lies from `now`, exact for any two values: the unsigned difference of two int64 values
// is their true distance, where the signed one overflows (t = INT64_MIN).
std::uint64_t SecondsApart(std::int64_t sent, std::int64_t now) {
    // Unsigned subtraction wraps to the right distance even across zero: for sent = -1 and now =
    // 2, b - a is 2 - (2^64 - 1), which wraps to 3.
    const auto a = static_cast<std::uint64_t>(sent);
    const auto b = static_cast<std::uint64_t>(now);
    return sent >= now ? a - b : b - a;
}

HttpReply Malformed(std::string_view reason) {
    return HttpReply{400, "malformed form: " + std::string(reason)};
}

}  // namespace

// Everything but the salt is kept by reference, the verifier included, so it is the caller's own
// object that each request consults.
RequestPipeline::RequestPipeline(IStorage& storage, const ServerClock& clock, ServerRandom& random,
                                 ServerLog& log, const TokenVerifier& verifier, std::string salt)
    : m_Storage(storage),
      m_Clock(clock),
      m_Random(random),
      m_Log(log),
      m_Verifier(verifier),
      m_Salt(std::move(salt)) {}

HttpReply RequestPipeline::Handle(const Endpoint& endpoint, std::string_view body) const {
    auto parsed = ParseFormBody(body);
    if (auto* error = std::get_if<FormBodyError>(&parsed)) return Malformed(error->reason);
    // `fields` refers into `parsed`, which must stay alive until the reply is encoded.
    const protocol::FormFields& fields = std::get<protocol::FormFields>(parsed);

    const std::string* digest = FindField(fields, "digest");
    if (digest == nullptr) return Malformed("no digest");
    std::optional<std::int64_t> sent = ParseDecimal<std::int64_t>(FindField(fields, "t"));
    if (!sent) return Malformed("no decimal t");

    std::int64_t now = m_Clock.Now();
    // The digest comes before the time window, so only a correctly signed request learns that its
    // time is off.
    if (!SameDigest(protocol::DigestOfForm(fields, m_Salt), *digest)) {
        m_Log.Warning(endpoint.path + ": digest does not match");
        return Signed(kCodeBadDigest, "bad digest", now);
    }
    // The limit itself is accepted: 300 seconds apart passes, 301 is refused.
    if (const std::uint64_t apart = SecondsApart(*sent, now);
        apart > static_cast<std::uint64_t>(kTimeWindowSeconds)) {
        m_Log.Warning(endpoint.path + ": t is " + std::to_string(apart) + " s " +
                      (*sent < now ? "behind" : "ahead of") + " the server clock");
        return Signed(kCodeStaleTime, "request time outside the accepted window", now);
    }
    EncodedReply reply = Run(endpoint, fields, now);
    return HttpReply{200, protocol::EncodeServerResponse(reply.json)};
}

EncodedReply RequestPipeline::Run(const Endpoint& endpoint, const protocol::FormFields& fields,
                                  std::int64_t now) const {
    auto plain = [now](std::int32_t code, std::string msg) { return PlainReply(code, std::move(msg), now); };
    try {
        protocol::JsonProblems problems;
        // Prepared once, before any transaction begins; the same `call` serves each attempt.
        // Problems found here are not answered yet, because Attempt checks the token first.
        Endpoint::Call call = endpoint.prepare(fields, problems);
        std::optional<HandlerReply> reply;
        if (endpoint.access == StoreAccess::ReadsFirst) {
            try {
                // The read transaction is a temporary that ends with this statement, before the
                // reply is encoded. A refusal code returned here counts as a reply too, so the
                // writer is not tried after it.
                reply = Attempt(endpoint, call, fields, problems, now, *m_Storage.BeginRead());
            } catch (const WriteInReadTransaction&) {
                // It writes this time: all over again on the writer (the read changed nothing).
            }
        }
        // A shared database may refuse a transaction that raced another process's; nothing of it was kept,
        // so the handler runs again on what is committed now.
        if (!reply) {
            // The lambda may run several times, each with a fresh transaction, so whatever a
            // handler does outside `tx` can happen more than once.
            reply = RetryOnConflict([&] {
                auto tx = m_Storage.Begin();
                HandlerReply tried = Attempt(endpoint, call, fields, problems, now, *tx);
                // Commits before returning, so a conflict raised by the commit itself also falls
                // inside the retry. With any other code `tx` is destroyed uncommitted.
                if (tried.code == kCodeOk) tx->Commit();
                return tried;
            });
        }
        // Encoded once the transaction has ended, so no lock is held meanwhile.
        return EncodedReply{reply->code, reply->encode()};
    } catch (const EndpointRefusal& refusal) {
        // EndpointRefusal is itself a std::exception, so this handler has to stand before the
        // general one, or each refusal would be answered as a server error. The throw has already
        // left the transaction's scope without a commit.
        return plain(refusal.Code(), refusal.what());
    } catch (const std::exception& error) {
        m_Log.Error(endpoint.path + ": handler failed: " + error.what());
    } catch (...) {
        m_Log.Error(endpoint.path + ": handler failed with an unknown exception");
    }
    // Reached only after a logged failure. The exception's text stays in the log and the client
    // gets a fixed message.
    return plain(kCodeServerError, "server error");
}

HandlerReply RequestPipeline::Attempt(const Endpoint& endpoint, const Endpoint::Call& call,
                                      const protocol::FormFields& fields,
                                      const protocol::JsonProblems& problems, std::int64_t now,
                                      Transaction& tx) const {
    // The encoder runs after Attempt has returned, so it holds its own copies of code, message and
    // time rather than references to locals.
    auto plain = [now](std::int32_t code, std::string msg) {
        return HandlerReply{code,
                            [code, msg = std::move(msg), now] { return PlainReply(code, msg, now).json; }};
    };
    RequestContext context{tx, m_Random, now, 0, 0, 0, endpoint.path};
    // These two fields are optional, so unreadable text counts as 0 instead of refusing the
    // request.
    context.versionCode = ParseDecimal<std::int32_t>(FindField(fields, "version_code")).value_or(0);
    context.testGroup = ParseDecimal<std::int32_t>(FindField(fields, "test")).value_or(0);
    if (endpoint.tokenRule == TokenRule::Required) {
        const std::string* token = FindField(fields, "token");
        std::optional<std::int64_t> account;
        // A missing token, an empty one, an unset verifier and a token the verifier rejects all
        // end in the same answer. The lookup uses `tx`, so the account is read in the same
        // transaction the handler works in.
        if (token != nullptr && !token->empty() && m_Verifier) account = m_Verifier(tx, *token, now);
        if (!account) return plain(kCodeTokenInvalid, "token invalid");
        context.accountId = *account;
    }
    // Comes after the token check: a request with both a bad token and bad fields is told only
    // about the token, and no field details go out.
    if (!problems.empty()) {
        m_Log.Warning(endpoint.path + ": " + JoinProblems(problems));
        return plain(kCodeBadFields, JoinProblems(problems));
    }
    return call(context);
}

// Wraps a refusal made before any transaction. The HTTP status is still 200, and the client finds
// the outcome in the envelope's code.
HttpReply RequestPipeline::Signed(std::int32_t code, std::string_view msg, std::int64_t now) const {
    return HttpReply{200, protocol::EncodeServerResponse(PlainReply(code, std::string(msg), now).json)};
}

}  // namespace tindra::server
