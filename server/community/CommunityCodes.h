#pragma once

#include <cstdint>

// Envelope codes of the check-in, invitation and leaderboard endpoints. The invitation codes 1005, 1006 and
// 1009 are the ones the client reacts to with its own messages; the others it shows as `msg`.

namespace tindra::server {

/// Invitation: no player has this code.
inline constexpr std::int32_t kCodeInviteCodeUnknown = 1005;
/// Invitation: the code's owner has invited as many friends as allowed.
inline constexpr std::int32_t kCodeInviteLimitReached = 1006;
/// Invitation: the code is the caller's own.
inline constexpr std::int32_t kCodeInviteOwnCode = 1009;

/// Check-in: today's reward was already claimed.
inline constexpr std::int32_t kCodeAlreadySigned = 1060;
/// Check-in or invitation reward: the tokens would pass the largest balance.
inline constexpr std::int32_t kCodeBalanceFull = 1061;
/// Invitation: the caller has already entered a friend's code.
inline constexpr std::int32_t kCodeInviteAlreadyEntered = 1062;
/// Invitation: the days for entering a friend's code are over.
inline constexpr std::int32_t kCodeInviteWindowClosed = 1063;
/// Invitation: the code's owner entered the caller's code; two players cannot invite each other.
inline constexpr std::int32_t kCodeInviteMutual = 1064;
/// Invitation: no inviter's reward is waiting.
inline constexpr std::int32_t kCodeInviteNothingToClaim = 1065;

}  // namespace tindra::server
