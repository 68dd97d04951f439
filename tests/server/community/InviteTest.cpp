/*
 * Tests invite codes over HTTP: who is paid and when, which codes are refused, and how long a new
 * player may enter one. One endpoint serves both sides, so Enter sends a friend's code with type 1
 * and ClaimInvites collects the inviter's waiting rewards with type 0. InviteInfo reads the
 * counters and flags in between. Entering a code changes what both the friend and the inviter may
 * do next, so the order of the calls in each test matters.
 */
#include <cctype>
#include <gtest/gtest.h>

#include "client/community/InviteProtocol.h"
#include "protocol/ServerResponse.h"
#include "server/community/CommunityCodes.h"
#include "server/community/InviteStore.h"
#include "server/core/EnvelopeCodes.h"
#include "tests/server/community/Players.h"

namespace tindra::server::testing {
namespace {

InviteInfoResponse InviteInfo(TestServer& server, const Player& player) {
    auto info = server.Post<InviteInfoResponse>("/v1/invite/info", protocol::EmptyResponse{}, player.token);
    EXPECT_EQ(info.code, 0) << info.msg;
    return info.data;
}

// Returns the full answer so that callers can check a refusal as well as a payment.
protocol::ServerResponse<InviteRewardData> Enter(TestServer& server, const Player& player,
                                                 const std::string& code) {
    return server.Post<InviteRewardData>("/v1/invite/reward", InviteRewardRequest{1, code}, player.token);
}

protocol::ServerResponse<InviteRewardData> ClaimInvites(TestServer& server, const Player& player) {
    return server.Post<InviteRewardData>("/v1/invite/reward", InviteRewardRequest{0, ""}, player.token);
}

std::string Lower(std::string text) {
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF, and char may be signed.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

TEST(Invite, AFriendsCodePaysTheFriendAtOnceAndTheInviterOnClaim) {
    TestServer server;
    Player inviter = Join(server, "inviter");
    Player friend1 = Join(server, "friend-1");
    Player friend2 = Join(server, "friend-2");
    InviteInfoResponse info = InviteInfo(server, inviter);
    EXPECT_EQ(info.InviteCode.size(), kInviteCodeLength);
    EXPECT_EQ(InviteInfo(server, inviter).InviteCode, info.InviteCode) << "the code stays";
    // Nobody has entered the code yet. The 1000 and 500 match what is paid further down: 1000 to
    // the inviter for each friend and 500 to the friend.
    EXPECT_EQ(info, (InviteInfoResponse{0, 1000, 0, 500, 20, 0, info.InviteCode, 0, 1, 7}));

    // Typed as a person might: lower case, with a space around.
    std::string typed = " ";
    typed.append(Lower(info.InviteCode)).append(" ");
    auto entered = Enter(server, friend1, typed);
    ASSERT_EQ(entered.code, 0) << entered.msg;
    EXPECT_EQ(entered.data.current_coins, 500);
    EXPECT_EQ(entered.data.reward, 500);
    EXPECT_EQ(entered.data.type, 1);
    ASSERT_EQ(Enter(server, friend2, info.InviteCode).code, 0);
    // The flag drops to 0 once the player has entered a code, so the client can tell that no
    // second one will be taken.
    EXPECT_EQ(InviteInfo(server, friend1).has_be_invite_reward, 0);

    InviteInfoResponse waiting = InviteInfo(server, inviter);
    EXPECT_EQ(waiting.current_invite_count, 2);
    EXPECT_EQ(waiting.has_invite_reward, 1);
    EXPECT_EQ(BalanceOf(server, inviter.id).coins, 0) << "the inviter is paid on claim";
    auto claim = ClaimInvites(server, inviter);
    ASSERT_EQ(claim.code, 0) << claim.msg;
    // One claim collects everything that waits: two friends at 1000 each.
    EXPECT_EQ(claim.data.reward, 2000);
    EXPECT_EQ(claim.data.current_coins, 2000);
    EXPECT_EQ(claim.data.new_invite_count, 2);
    EXPECT_EQ(claim.data.current_invite_count, 2);
    EXPECT_EQ(InviteInfo(server, inviter).has_invite_reward, 0);
    // A repeated claim gets its own code instead of a payment of zero, and the balance below stays
    // at 2000.
    EXPECT_EQ(ClaimInvites(server, inviter).code, kCodeInviteNothingToClaim);
    EXPECT_EQ(BalanceOf(server, inviter.id).coins, 2000);
    ExpectBalancesEqualLedger(server);
}

TEST(Invite, CodesThatCannotBeEnteredAreRefusedWithTheirCodeAndPayNothing) {
    TestServer server;
    Player owner = Join(server, "owner");
    Player full = Join(server, "full");
    Player entered = Join(server, "entered");
    Player caller = Join(server, "caller");
    std::string ownerCode = InviteInfo(server, owner).InviteCode;
    std::string fullCode = InviteInfo(server, full).InviteCode;
    std::string callerCode = InviteInfo(server, caller).InviteCode;
    // Brings one inviter exactly to the limit. Each entry needs a fresh device because a player
    // can enter only one code.
    for (int i = 0; i < kMaxInvites; ++i) {
        ASSERT_EQ(Enter(server, Join(server, "friend-" + std::to_string(i)), fullCode).code, 0);
    }
    // These two entries prepare later cases: this player has used up the one code allowed, and the
    // owner becomes the caller's invited friend, which makes the caller's use of the owner's code
    // mutual.
    ASSERT_EQ(Enter(server, entered, ownerCode).code, 0);
    ASSERT_EQ(Enter(server, owner, callerCode).code, 0) << "the owner entered the caller's code";
    // Taken after the setup, so that the comparison at the end covers only the refused requests.
    StoredBalance before = BalanceOf(server, caller.id);

    struct Case {
        const char* name;
        const Player& player;
        InviteRewardRequest request;
        std::int32_t code;
    };
    // The caller can be shared by most rows because each request is refused and so leaves the
    // caller free to enter a code. The blank code counts as unknown, while a type other than 0 or
    // 1 is an error in the fields, even with an existing code.
    const Case cases[] = {
        {"unknown code", caller, {1, "NOSUCH99"}, kCodeInviteCodeUnknown},
        {"empty code", caller, {1, "  "}, kCodeInviteCodeUnknown},
        {"own code", caller, {1, callerCode}, kCodeInviteOwnCode},
        {"inviter at the limit", caller, {1, fullCode}, kCodeInviteLimitReached},
        {"the owner entered the caller's code", caller, {1, ownerCode}, kCodeInviteMutual},
        {"a second code", entered, {1, callerCode}, kCodeInviteAlreadyEntered},
        {"unknown type", caller, {2, ownerCode}, kCodeBadFields},
    };
    for (const Case& c : cases) {
        // Posts directly because Enter always sends type 1 and one row needs type 2.
        auto answer = server.Post<InviteRewardData>("/v1/invite/reward", c.request, c.player.token);
        EXPECT_EQ(answer.code, c.code) << c.name << ": " << answer.msg;
    }
    EXPECT_EQ(BalanceOf(server, caller.id), before);
    // Only the first code was paid; the refused second one added nothing to the 500.
    EXPECT_EQ(BalanceOf(server, entered.id).coins, 500);
    // A refused entry must not push the inviter's count past the limit.
    EXPECT_EQ(InviteInfo(server, full).current_invite_count, kMaxInvites);
    ExpectBalancesEqualLedger(server);
}

TEST(Invite, AFriendsCodeCanBeEnteredOnlyInTheFirstSevenDays) {
    TestServer server;
    Player owner = Join(server, "owner");
    Player late = Join(server, "late");
    std::string code = InviteInfo(server, owner).InviteCode;
    // One second into the seventh day after joining, so one day is still shown as left. The next
    // step of a full day lands at seven days and one second, just past the window.
    server.Server().Clock().Advance(6 * kSecondsPerDay + 1);
    EXPECT_EQ(InviteInfo(server, late).invite_expire_day, 1);
    server.Server().Clock().Advance(kSecondsPerDay);
    InviteInfoResponse closed = InviteInfo(server, late);
    EXPECT_EQ(closed.invite_expire_day, 0);
    // The flag is 0 here although no code was entered: it also drops when the window closes.
    EXPECT_EQ(closed.has_be_invite_reward, 0);
    EXPECT_EQ(Enter(server, late, code).code, kCodeInviteWindowClosed);
    EXPECT_EQ(BalanceOf(server, late.id).coins, 0);
}

}  // namespace
}  // namespace tindra::server::testing
