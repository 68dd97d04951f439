#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "server/core/ServerClock.h"
#include "server/core/storage/Transaction.h"

namespace tindra::server {

/// How long an access token is accepted after its login. Long, because the client logs in again only when
/// a token is refused; a refusal costs the player a re-login popup.
inline constexpr std::int64_t kTokenLifetimeSeconds = 180 * kSecondsPerDay;

/// A new access token for the account: 32 bytes from the system's cryptographic source as 64 hex digits.
/// Only its SHA-256 is stored; the token itself exists only in the answer. Also drops the account's
/// expired tokens. Throws std::runtime_error when the random source fails.
std::string IssueToken(Transaction& tx, std::int64_t accountId, std::int64_t now);

/// The account of a token that was issued and has not expired at `now`.
std::optional<std::int64_t> VerifyToken(Transaction& tx, std::string_view token, std::int64_t now);

}  // namespace tindra::server
