#pragma once

#include <cstdint>

#include "protocol/ServerResponse.h"

// Envelope codes the request framework answers with itself. Modules keep their own codes next to their
// code; server/README.md lists them all.

namespace tindra::server {

inline constexpr std::int32_t kCodeOk = protocol::kCodeOk;
/// Token absent, unknown or expired.
inline constexpr std::int32_t kCodeTokenInvalid = protocol::kCodeTokenInvalid;
/// The digest does not match the form and the salt.
inline constexpr std::int32_t kCodeBadDigest = 1010;
/// The request's `t` is more than kTimeWindowSeconds away from the server clock.
inline constexpr std::int32_t kCodeStaleTime = protocol::kCodeStaleTime;
/// A field of the request record could not be read, or its value is not allowed; `msg` says which.
inline constexpr std::int32_t kCodeBadFields = 1012;
/// The handler failed; nothing was changed.
inline constexpr std::int32_t kCodeServerError = 1013;
/// A /v1/test/... endpoint asked while the server runs without --allow-test-endpoints.
inline constexpr std::int32_t kCodeTestEndpointsOff = 1020;

/// How far a request's `t` may be from the server clock, either way.
inline constexpr std::int64_t kTimeWindowSeconds = 300;

}  // namespace tindra::server
