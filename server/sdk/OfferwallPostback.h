#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "server/core/RequestPipeline.h"

namespace tindra::server {

class IStorage;

/// Longest offer id a postback may carry, in bytes.
inline constexpr std::size_t kMaxOfferIdBytes = 128;

/// The offer wall's server-to-server call that credits a finished offer: a form POST, not signed like the
/// game's requests but with the fields `account` (the player's login account: the bound Facebook id, else
/// the device account), `offer_id`, `coins` (1 to 2147483647) and `signature`, the OfferwallSignature of
/// the three keyed by the offer wall secret. The credit waits for the player's next /v1/offerwall/draw.
/// Each (account, offer id) is credited once; a replay answers 200 and changes nothing, so the offer wall
/// stops retrying. Answers: 200 credited or already credited; 400 a malformed form or field; 403 no secret
/// configured or a wrong signature; 404 no such account. Thread-safe; keeps nothing but the secret.
class OfferwallPostback {
public:
    /// With an empty `secret` every postback is refused.
    explicit OfferwallPostback(std::string secret) : m_Secret(std::move(secret)) {}

    /// Answers one postback whose body is `body`, at server time `now`, in its own transaction of `storage`
    /// (so not from inside another transaction on the same thread).
    HttpReply Handle(IStorage& storage, std::int64_t now, std::string_view body) const;

private:
    std::string m_Secret;
};

/// Path of the postback under the game server's stage segment: POST /v + this.
inline constexpr const char* kOfferwallPostbackPath = "/v1/offerwall/postback";

}  // namespace tindra::server
