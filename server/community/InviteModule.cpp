/*
 * Runs the invitation feature on one invite_state row per account. A player who enters a friend's
 * code is paid at once, while the friend's invite_count only goes up by one. The friend collects
 * later, and the gap between invite_count and claimed_count is what is still owed. Both payments
 * go through Credit before the rows are updated, so a refused payment changes no invitation state.
 */
#include "server/community/InviteModule.h"

#include "client/community/InviteProtocol.h"
#include "protocol/ServerResponse.h"
#include "server/account/AccountStore.h"
#include "server/account/Cash.h"
#include "server/account/Ledger.h"
#include "server/community/CommunityCodes.h"
#include "server/community/InviteStore.h"
#include "server/core/ModuleHost.h"

namespace tindra::server {
namespace {

// These two values select the action in the request's type, and Paid sends the same value back in
// the answer.
constexpr std::int32_t kClaimInviterReward = 0;
constexpr std::int32_t kEnterFriendCode = 1;
constexpr std::int32_t kTokens = 0;

std::int64_t FirstLoginTime(Transaction& tx, std::int64_t accountId) {
    std::optional<AccountRecord> account = LoadAccount(tx, accountId);
    if (!account) throw std::runtime_error("token names a missing account");
    return account->firstLoginTime;
}

// The handlers here only update invite_state and never insert, so they call EnsureInviteState
// before they rely on the caller's row.
InviteInfoResponse Info(RequestContext& context) {
    InviteState state = EnsureInviteState(context.tx, context.accountId, context.random);
    std::int32_t daysLeft = InviteDaysLeft(FirstLoginTime(context.tx, context.accountId), context.now);
    // Filled by position, so the order must match InviteInfoResponse. The two flags repeat the
    // conditions of ClaimInviterReward and EnterCode and must change with them: 5 invitations with
    // 3 claimed set the first flag, and the second needs both no code entered and days left.
    return {kTokens,
            static_cast<float>(kInviterReward),
            kTokens,
            static_cast<float>(kInviteeReward),
            kMaxInvites,
            state.inviteCount,
            state.code,
            state.inviteCount > state.claimedCount ? 1 : 0,
            !state.entered && daysLeft > 0 ? 1 : 0,
            daysLeft};
}

// Builds the answer for both actions. newInvites is the number of invitations this payment covers,
// so it is 0 when the caller entered a code.
InviteRewardData Paid(const Balance& balance, std::int32_t type, std::int64_t reward, std::int32_t newInvites,
                      std::int32_t invites) {
    return {static_cast<std::int32_t>(balance.coins),
            CashDollars(balance.cashCents),
            type,
            kTokens,
            static_cast<float>(reward),
            newInvites,
            invites};
}

// Checks the caller first, then the code, then the payment, and writes only when all have passed.
// The order decides which code the client receives when several reasons apply, for example an
// already entered code before an unknown one.
Reply<InviteRewardData> EnterCode(RequestContext& context, const std::string& typed) {
    using Answer = Reply<InviteRewardData>;
    InviteState self = EnsureInviteState(context.tx, context.accountId, context.random);
    if (self.entered) return Answer::Refuse(kCodeInviteAlreadyEntered, "you have already entered a code");
    if (InviteDaysLeft(FirstLoginTime(context.tx, context.accountId), context.now) == 0) {
        return Answer::Refuse(kCodeInviteWindowClosed, "the days for entering a code are over");
    }
    std::optional<InviteState> inviter = FindInviteByCode(context.tx, NormalizeInviteCode(typed));
    if (!inviter) return Answer::Refuse(kCodeInviteCodeUnknown, "no player has this code");
    if (inviter->accountId == context.accountId) return Answer::Refuse(kCodeInviteOwnCode, "your own code");
    // If player 9 entered player 7's code, 9's invitedBy is 7, so 7 is refused on typing 9's code.
    // Only this direct pair is compared.
    if (inviter->invitedBy == context.accountId) {
        return Answer::Refuse(kCodeInviteMutual, "this player entered your code");
    }
    // The limit counts all invitations, claimed or not, so collecting rewards makes no room for
    // more.
    if (inviter->inviteCount >= kMaxInvites) return Answer::Refuse(kCodeInviteLimitReached, "code used up");

    // The last step that can refuse. Nothing has marked the caller as invited yet, so the code can
    // be entered again once there is room for the tokens.
    std::optional<Balance> balance = Credit(context, kInviteeReward, 0, "invite.entered");
    if (!balance) return Answer::Refuse(kCodeBalanceFull, "the tokens would pass the largest balance");
    // The schema sets invited_by to null when the inviter's account is deleted; entered_at still
    // records that a code was entered.
    context.tx.Execute("UPDATE invite_state SET invited_by = ?, entered_at = ? WHERE account_id = ?",
                       {inviter->accountId, context.now, context.accountId});
    // Raised in SQL instead of from the count read above, so an increment made in between is not
    // overwritten. The inviter receives no tokens here.
    context.tx.Execute("UPDATE invite_state SET invite_count = invite_count + 1 WHERE account_id = ?",
                       {inviter->accountId});
    // Reports the caller's own invitation count, which entering a friend's code does not change.
    return Answer::Ok(Paid(*balance, kEnterFriendCode, kInviteeReward, 0, self.inviteCount));
}

Reply<InviteRewardData> ClaimInviterReward(RequestContext& context) {
    using Answer = Reply<InviteRewardData>;
    InviteState self = EnsureInviteState(context.tx, context.accountId, context.random);
    std::int32_t waiting = self.inviteCount - self.claimedCount;
    if (waiting <= 0) return Answer::Refuse(kCodeInviteNothingToClaim, "no invitation reward is waiting");
    // One claim pays for all waiting invitations: with 5 invited and 3 claimed, it pays twice
    // kInviterReward.
    std::int64_t reward = kInviterReward * waiting;
    // All or nothing: if the sum would pass the largest balance, no part is paid and the
    // invitations keep waiting.
    std::optional<Balance> balance = Credit(context, reward, 0, "invite.reward");
    if (!balance) return Answer::Refuse(kCodeBalanceFull, "the tokens would pass the largest balance");
    // Stores the count that was just paid for, not the column's current value, so an invitation
    // added in between would stay claimable.
    context.tx.Execute("UPDATE invite_state SET claimed_count = ? WHERE account_id = ?",
                       {self.inviteCount, context.accountId});
    return Answer::Ok(Paid(*balance, kClaimInviterReward, reward, waiting, self.inviteCount));
}

}  // namespace

// An account's own row goes with the account, but deleting an inviter only clears invited_by, so
// the invited player keeps code and counts. UNIQUE lets a code lead to a single owner.
InviteModule::InviteModule(ModuleHost& host) {
    host.Migrations().Add("invite", 1,
                          {"CREATE TABLE invite_state ("
                           " account_id INTEGER PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,"
                           " code TEXT NOT NULL UNIQUE,"
                           " invited_by INTEGER REFERENCES accounts(id) ON DELETE SET NULL,"
                           " entered_at INTEGER,"
                           " invite_count INTEGER NOT NULL DEFAULT 0,"
                           " claimed_count INTEGER NOT NULL DEFAULT 0)"});
    EndpointRegistry& endpoints = host.Endpoints();
    endpoints.Add<protocol::EmptyResponse, InviteInfoResponse>(
        "/v1/invite/info", TokenRule::Required, StoreAccess::ReadsFirst,
        [](RequestContext& context, const protocol::EmptyResponse&) {
            return Reply<InviteInfoResponse>::Ok(Info(context));
        });
    endpoints.Add<InviteRewardRequest, InviteRewardData>(
        "/v1/invite/reward", TokenRule::Required,
        [](RequestContext& context, const InviteRewardRequest& request) -> Reply<InviteRewardData> {
            // One endpoint serves both actions; invite_code is read only when a friend's code is
            // entered.
            if (request.type == kEnterFriendCode) return EnterCode(context, request.invite_code);
            if (request.type == kClaimInviterReward) return ClaimInviterReward(context);
            return Reply<InviteRewardData>::Refuse(kCodeBadFields, "type must be 0 or 1");
        });
}

}  // namespace tindra::server
