#pragma once

#include <cstdint>
#include <string>

#include "protocol/JsonRecord.h"

// Wire records of the invitation exchanges. Shared with the server.

namespace tindra {

/// The player's invitation state; note the capitalised key `InviteCode`.
struct InviteInfoResponse {
    int32_t invite_reward_type = 0;
    float invite_reward = 0;  // tokens per invited friend
    int32_t be_invited_reward_type = 0;
    float be_invited_reward = 0;  // tokens for entering a friend's code
    int32_t max_invite_count = 0;
    int32_t current_invite_count = 0;
    std::string InviteCode;
    int32_t has_invite_reward = 0;     // 1 while an inviter's reward waits
    int32_t has_be_invite_reward = 0;  // 1 while a friend's code may be entered
    int32_t invite_expire_day = 0;     // days left to enter one
    bool operator==(const InviteInfoResponse&) const = default;
};
TINDRA_JSON_RECORD(InviteInfoResponse, invite_reward_type, invite_reward, be_invited_reward_type,
                   be_invited_reward, max_invite_count, current_invite_count, InviteCode, has_invite_reward,
                   has_be_invite_reward, invite_expire_day);

/// Claims the inviter's reward or enters a friend's code.
struct InviteRewardRequest {
    int32_t type = 0;         // 0 claim the inviter's reward, 1 enter a friend's code
    std::string invite_code;  // empty for type 0
    bool operator==(const InviteRewardRequest&) const = default;
};
TINDRA_JSON_RECORD(InviteRewardRequest, type, invite_code);

/// The answer to an invitation reward request.
struct InviteRewardData {
    int32_t current_coins = 0;
    float current_cash = 0;
    int32_t type = 0;
    int32_t reward_type = 0;
    float reward = 0;  // tokens paid
    int32_t new_invite_count = 0;
    int32_t current_invite_count = 0;
    bool operator==(const InviteRewardData&) const = default;
};
TINDRA_JSON_RECORD(InviteRewardData, current_coins, current_cash, type, reward_type, reward, new_invite_count,
                   current_invite_count);

}  // namespace tindra
