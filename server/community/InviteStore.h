#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "server/core/storage/Transaction.h"

namespace tindra::server {

class ServerRandom;

/// Tokens the inviter earns per friend who entered the code.
inline constexpr std::int64_t kInviterReward = 1000;
/// Tokens a friend gets for entering a code.
inline constexpr std::int64_t kInviteeReward = 500;
/// Most friends one code may invite.
inline constexpr std::int32_t kMaxInvites = 20;
/// Days after the first login during which a friend's code may be entered.
inline constexpr std::int32_t kInviteEntryDays = 7;
/// Letters of an invitation code, and its alphabet (no 0/O or 1/I to misread).
inline constexpr std::size_t kInviteCodeLength = 8;
inline constexpr std::string_view kInviteCodeAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";

/// One player's invitation state (the table invite_state).
struct InviteState {
    std::int64_t accountId = 0;
    std::string code;
    std::optional<std::int64_t> invitedBy;  // the inviter, while that account exists
    bool entered = false;                   // the player has entered a friend's code
    std::int32_t inviteCount = 0;           // friends who entered this player's code
    std::int32_t claimedCount = 0;          // of those, already paid to this player
};

/// The player's state, created with a fresh unique code (drawn from `random`) on first use.
InviteState EnsureInviteState(Transaction& tx, std::int64_t accountId, ServerRandom& random);
/// The state of the player whose code is `code`, if any.
std::optional<InviteState> FindInviteByCode(Transaction& tx, std::string_view code);
/// A typed code as stored: surrounding spaces dropped, ASCII letters upper-cased.
std::string NormalizeInviteCode(std::string_view typed);
/// Days left for `firstLoginTime`'s player to enter a friend's code at `now`; 0 once closed.
std::int32_t InviteDaysLeft(std::int64_t firstLoginTime, std::int64_t now);

}  // namespace tindra::server
