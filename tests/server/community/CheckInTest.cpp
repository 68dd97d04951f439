/*
 * Checks the daily check-in ladder, twice through the HTTP endpoints and once by calling
 * ProgressAt directly. The HTTP tests join one player, claim through Claim, read the state back
 * through SignInfo and move the server clock with AdvanceToNextDay. The clock has to move between
 * claims because the ladder position depends on which server day the last claim fell on. The
 * direct test needs no server and pins the day boundaries to the second.
 */
#include <gtest/gtest.h>

#include "client/community/CheckInProtocol.h"
#include "client/net/LoginProtocol.h"
#include "protocol/ServerResponse.h"
#include "server/community/CheckInLadder.h"
#include "server/community/CommunityCodes.h"
#include "tests/server/community/Players.h"

namespace tindra::server::testing {
namespace {

using LoginProtocol::InfoRequest;
using LoginProtocol::InfoResponse;

// A failed call is only recorded by EXPECT, so the test goes on with whatever data the answer
// holds.
CheckInInfo SignInfo(TestServer& server, const Player& player) {
    auto info = server.Post<InfoResponse>("/v1/info", InfoRequest{}, player.token);
    EXPECT_EQ(info.code, 0) << info.msg;
    return info.data.sign_info;
}

// Returns the whole answer, not just its data, because the tests also check the code of refused
// claims.
protocol::ServerResponse<CheckInResponseData> Claim(TestServer& server, const Player& player) {
    return server.Post<CheckInResponseData>("/v1/sign/reward", protocol::EmptyResponse{}, player.token);
}

TEST(CheckIn, TheLadderPaysOneClaimPerDayAndStartsAgainAfterDaySeven) {
    TestServer server;
    AdvanceToNextDay(server, 3600);
    Player player = Join(server, "device-1");
    CheckInInfo first = SignInfo(server, player);
    EXPECT_EQ(first.can_sign, 1);
    EXPECT_EQ(first.already_sign_day, 0);
    ASSERT_EQ(first.reward_rules.size(), 7u);
    for (std::size_t i = 0; i < first.reward_rules.size(); ++i) EXPECT_EQ(first.reward_rules[i].day, i + 1);

    struct Day {
        std::int32_t ladderDay;
        std::int64_t coins;  // paid that day
        std::int64_t cents;
    };
    // The eighth row shows the ladder starting again: after day 7 the next claim is day 1 and pays
    // 100 coins, without the cash of day 7.
    const Day days[] = {{1, 100, 0}, {2, 200, 0},  {3, 300, 0},    {4, 500, 0},
                        {5, 800, 0}, {6, 1200, 0}, {7, 2000, 100}, {1, 100, 0}};
    // Running total, since a claim answers with the balance after it and not with the day's pay.
    // After day 7 it is 5100 coins and 100 cents, after the eighth claim 5200 coins.
    StoredBalance expected;
    for (const Day& day : days) {
        auto claim = Claim(server, player);
        ASSERT_EQ(claim.code, 0) << claim.msg;
        expected.coins += day.coins;
        expected.cents += day.cents;
        EXPECT_EQ(claim.data.already_sign_day, day.ladderDay);
        EXPECT_EQ(claim.data.current_coins, expected.coins);
        EXPECT_FLOAT_EQ(claim.data.current_cash, static_cast<float>(expected.cents) / 100);
        // Day 7 pays both coins and cash, so it lists two rewards.
        EXPECT_EQ(claim.data.reward_list.size(), day.ladderDay == 7 ? 2u : 1u);

        EXPECT_EQ(Claim(server, player).code, kCodeAlreadySigned) << "day " << day.ladderDay;
        CheckInInfo after = SignInfo(server, player);
        EXPECT_EQ(after.can_sign, 0);
        EXPECT_EQ(after.already_sign_day, day.ladderDay);
        EXPECT_EQ(BalanceOf(server, player.id), expected) << "a refused claim pays nothing";
        // Runs from 3000 seconds past midnight after day 1 to 21000 after day 7. Each step crosses
        // one midnight, so no day is missed.
        AdvanceToNextDay(server, day.ladderDay * 3000);  // claims at different times of day
    }
    ExpectBalancesEqualLedger(server);
}

TEST(CheckIn, AMissedDayStartsTheLadderAgainAtDayOne) {
    TestServer server;
    AdvanceToNextDay(server, 3600);
    Player player = Join(server, "device-1");
    for (int day = 0; day < 3; ++day) {
        ASSERT_EQ(Claim(server, player).code, 0);
        AdvanceToNextDay(server);
    }
    EXPECT_EQ(SignInfo(server, player).already_sign_day, 3) << "claimed yesterday: the ladder goes on";
    // The fourth day passes without a claim; this moves on to the fifth.
    AdvanceToNextDay(server);
    CheckInInfo missed = SignInfo(server, player);
    EXPECT_EQ(missed.can_sign, 1);
    EXPECT_EQ(missed.already_sign_day, 0);
    auto claim = Claim(server, player);
    ASSERT_EQ(claim.code, 0) << claim.msg;
    EXPECT_EQ(claim.data.already_sign_day, 1);
    // Starting again resets the ladder, not the balance: the first three claims stay paid and the
    // fourth adds day 1's 100, 700 in all.
    EXPECT_EQ(claim.data.current_coins, 100 + 200 + 300 + 100);
}

TEST(CheckIn, ProgressFollowsTheServerDay) {
    constexpr std::int64_t kDay = 20000 * kSecondsPerDay;  // a midnight
    struct Case {
        const char* name;
        std::optional<CheckInRecord> record;
        std::int64_t now;
        CheckInProgress progress;
    };
    // In these records the first number is the ladder day reached and the second the midnight that
    // began the day of the claim. A claim made yesterday keeps its progress, so 2 stays 2, but a
    // finished 7 becomes 0. A gap of two days gives 0 whatever was reached.
    const Case cases[] = {
        {"never claimed", std::nullopt, kDay, {0, true}},
        {"claimed at the last second of today",
         CheckInRecord{2, kDay},
         kDay + kSecondsPerDay - 1,
         {2, false}},
        {"claimed yesterday", CheckInRecord{2, kDay - kSecondsPerDay}, kDay, {2, true}},
        {"finished the ladder yesterday", CheckInRecord{7, kDay - kSecondsPerDay}, kDay, {0, true}},
        {"claimed two days ago", CheckInRecord{6, kDay - 2 * kSecondsPerDay}, kDay, {0, true}},
    };
    for (const Case& c : cases) {
        CheckInProgress progress = ProgressAt(c.record, c.now);
        EXPECT_EQ(progress.claimedDays, c.progress.claimedDays) << c.name;
        EXPECT_EQ(progress.canClaim, c.progress.canClaim) << c.name;
    }
}

}  // namespace
}  // namespace tindra::server::testing
