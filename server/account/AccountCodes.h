#pragma once

#include <cstdint>

#include "server/core/EnvelopeCodes.h"  // kCodeTestEndpointsOff, shared by every test endpoint

namespace tindra::server {

/// Bind: the Facebook id already belongs to another account; the answer carries both accounts.
inline constexpr std::int32_t kCodeAccountBoundElsewhere = 1001;
/// The request names an account other than the token's.
inline constexpr std::int32_t kCodeNotOwnAccount = 1021;
/// Feedback longer than kFeedbackMaxCharacters.
inline constexpr std::int32_t kCodeFeedbackTooLong = 1022;
/// Bind: the caller's account is already bound to a different Facebook id.
inline constexpr std::int32_t kCodeAlreadyBound = 1023;

}  // namespace tindra::server
