/*
 * Tests task tracks end to end: plays are counted, finished levels and the jackpot are claimed,
 * and balances are checked. The fixture adds a play endpoint to a TestServer, and its helpers
 * Play, Status and Claim send signed requests with a player's token. Plays go through the test
 * endpoint, while status and claims use the task endpoints. Expected values come from the task
 * tables rather than fixed numbers where possible, so the tests follow changes to goals and
 * rewards.
 */
#include <gtest/gtest.h>
#include <optional>

#include "client/tasks/TaskProtocol.h"
#include "server/account/Cash.h"
#include "server/core/EnvelopeCodes.h"
#include "server/core/ModuleHost.h"
#include "server/tasks/TaskCodes.h"
#include "server/tasks/TaskService.h"
#include "server/tasks/TaskTable.h"
#include "tests/server/scratch/ScratchPlayer.h"

namespace tindra::server::testing {
namespace {

// A stand-in for a game's play endpoint: counts `count` plays of `type`.
struct PlayRequest {
    std::int32_t type = 0;
    std::int32_t count = 0;
};
TINDRA_JSON_RECORD(PlayRequest, type, count);

struct PlayAnswer {
    // Empty when the play finished no level.
    std::optional<TaskReward> task_reward;
};
TINDRA_JSON_RECORD(PlayAnswer, task_reward);

class Tasks : public ::testing::Test {
protected:
    // Runs after each test of the fixture, so a payment that changes a balance without a matching
    // ledger row fails even a test that never looks at the ledger.
    void TearDown() override { ExpectBalancesEqualLedger(server); }

    // Passed to TestServer as its extend hook while the fixture's members are being initialised;
    // being static, it converts to that callback without an object.
    static void AddPlayEndpoint(ModuleHost& host) {
        host.Endpoints().Add<PlayRequest, PlayAnswer>(
            "/v1/test/play", TokenRule::Required, [](RequestContext& c, const PlayRequest& request) {
                // The service keeps nothing itself, so a second instance counts into the same tables.
                TaskService tasks;
                return Reply<PlayAnswer>::Ok(
                    {tasks.RecordPlay(c, static_cast<E_TaskType>(request.type), request.count)});
            });
    }

    // Returns the wheel of the level this play finished, or nothing. Code 0 is expected in either
    // case, so ignored plays count as successful answers too.
    std::optional<TaskReward> Play(const std::string& token, E_TaskType type, std::int32_t count) {
        auto answer = server.Post<PlayAnswer>("/v1/test/play",
                                              PlayRequest{static_cast<std::int32_t>(type), count}, token);
        EXPECT_EQ(answer.code, 0) << answer.msg;
        return answer.data.task_reward;
    }

    TaskStatus Status(const std::string& token) {
        auto answer = server.Post<TaskStatus>("/v1/task/status", protocol::EmptyResponse{}, token);
        EXPECT_EQ(answer.code, 0) << answer.msg;
        return answer.data;
    }

    // Hands back the whole envelope without checking its code, because tests also claim when they
    // expect a refusal.
    protocol::ServerResponse<TaskRewardResponse> Claim(const std::string& token, E_TaskRewardType type) {
        return server.Post<TaskRewardResponse>("/v1/task/reward",
                                               TaskRewardRequest{static_cast<std::int32_t>(type)}, token);
    }

    // Finishes every level of every track, one level per play call.
    void FinishEveryTrack(const std::string& token) {
        for (E_TaskType type : kTaskTracks) {
            // One play finishes at most one level, so each level needs its own call, and sending
            // the full goal is enough whatever progress was carried over. A failed ASSERT leaves
            // only this helper, not the test that called it.
            for (const TaskLevel& level : TaskLevels(type)) ASSERT_TRUE(Play(token, type, level.goal));
        }
    }

    // Must stay above player, which logs in through it: members are built in declaration order and
    // destroyed in reverse.
    TestServer server{{}, AddPlayEndpoint};
    ScratchPlayer player{server, "device-1"};
};

TEST_F(Tasks, StatusListsTheFourTracksAndTheJackpotGoal) {
    TaskStatus status = Status(player.Token());
    EXPECT_EQ(status.total_info, (TaskTotolInfo{JackpotPoints(), 0, kJackpotCoins, 0, 1}));
    ASSERT_EQ(status.task_list.size(), 4u);
    for (std::size_t index = 0; index < 4; ++index) {
        const E_TaskType type = kTaskTracks[index];
        const TaskLevel& first = TaskLevels(type)[0];
        EXPECT_EQ(status.task_list[index],
                  (TaskInfo{static_cast<std::int32_t>(type), 5, 0, first.goal, 0, first.topCashDollars}));
    }
}

TEST_F(Tasks, PlaysFinishALevelAtItsGoalOneLevelPerPlayAndCountNothingElse) {
    const std::int32_t goal1 = TaskLevels(E_TaskType::Lotto)[0].goal;
    // One play short of the goal must give nothing; the single play after it lands exactly on the
    // goal and returns the first wheel.
    EXPECT_FALSE(Play(player.Token(), E_TaskType::Lotto, goal1 - 1));
    EXPECT_EQ(Play(player.Token(), E_TaskType::Lotto, 1), TaskLevelReward(E_TaskType::Lotto, 1));
    // A huge count finishes one level and leaves the next one play short.
    EXPECT_EQ(Play(player.Token(), E_TaskType::Lotto, 1000), TaskLevelReward(E_TaskType::Lotto, 2));
    // Counts of zero or less, and types that match no track, are answered with code 0 but no
    // reward. The status below shows that they changed no progress.
    for (std::int32_t ignored : {0, -3}) EXPECT_FALSE(Play(player.Token(), E_TaskType::Lotto, ignored));
    for (std::int32_t type : {0, 9}) EXPECT_FALSE(Play(player.Token(), static_cast<E_TaskType>(type), 100));

    TaskStatus status = Status(player.Token());
    const TaskInfo& lotto = status.task_list[1];
    const TaskLevel& third = TaskLevels(E_TaskType::Lotto)[2];
    // Two of five levels are finished, so the row shows the third level's goal, with the 1000
    // plays cut to one less than that goal.
    EXPECT_EQ(lotto, (TaskInfo{2, 5, 2, third.goal, third.goal - 1, third.topCashDollars}));
    EXPECT_EQ(status.total_info.current_level, 2) << "a lucky point per level";
}

TEST_F(Tasks, AFinishedLevelIsPaidOnceFromItsWheelAndClaimsGoOldestFirst) {
    // The order of these three plays is the order in which the claims below must be paid, across
    // tracks as well as within one.
    ASSERT_TRUE(Play(player.Token(), E_TaskType::Raffle, TaskLevels(E_TaskType::Raffle)[0].goal));
    ASSERT_TRUE(Play(player.Token(), E_TaskType::LuckySpin, TaskLevels(E_TaskType::LuckySpin)[0].goal));
    ASSERT_TRUE(Play(player.Token(), E_TaskType::LuckySpin, TaskLevels(E_TaskType::LuckySpin)[1].goal));

    std::vector<TaskReward> expected = {TaskLevelReward(E_TaskType::Raffle, 1),
                                        TaskLevelReward(E_TaskType::LuckySpin, 1),
                                        TaskLevelReward(E_TaskType::LuckySpin, 2)};
    for (const TaskReward& level : expected) {
        const Balance before = player.Balances();
        auto claimed = Claim(player.Token(), E_TaskRewardType::Level);
        ASSERT_EQ(claimed.code, 0) << claimed.msg;
        // The server picks the slot, so the test takes the index from the answer and checks the
        // prize against that slot of the expected wheel. A negative index turns into a huge size_t
        // and fails here as well, before it is used to index the list.
        ASSERT_LT(static_cast<std::size_t>(claimed.data.reward_index), level.reward_list.size());
        const TaskRewardItem& slot = level.reward_list[static_cast<std::size_t>(claimed.data.reward_index)];
        EXPECT_EQ(claimed.data.reward, slot.reward);
        EXPECT_EQ(claimed.data.reward_type, slot.reward_type);
        const Balance after = player.Balances();
        // Type 1 slots pay cash, given in dollars and converted to cents for the balance; the
        // others pay coins. Comparing the whole Balance also proves that the other currency did
        // not move.
        if (slot.reward_type == 1) {
            EXPECT_EQ(after, (Balance{before.coins, before.cashCents + CashCents(slot.reward)}));
        } else {
            EXPECT_EQ(after,
                      (Balance{before.coins + static_cast<std::int64_t>(slot.reward), before.cashCents}));
        }
        EXPECT_EQ(claimed.data.current_coins, after.coins);
        EXPECT_EQ(claimed.data.current_cash, CashDollars(after.cashCents));
    }
    // Neither refused claim below, one with no level left to pay and one with an unknown reward
    // type, may change this balance.
    const Balance paid = player.Balances();
    EXPECT_EQ(Claim(player.Token(), E_TaskRewardType::Level).code, kCodeNoLevelReward);
    EXPECT_EQ(server.Post<TaskRewardResponse>("/v1/task/reward", TaskRewardRequest{5}, player.Token()).code,
              kCodeBadFields);
    EXPECT_EQ(player.Balances(), paid);
}

TEST_F(Tasks, TheJackpotOpensWhenEveryTrackIsFinishedAndPaysOnce) {
    EXPECT_EQ(Claim(player.Token(), E_TaskRewardType::JackPot).code, kCodeJackpotNotReached);
    ScratchPlayer rival(server, "device-2");
    // The rival earns a point before the player has any, so the rank of 2 checked below has to
    // come from having fewer points, not from being later.
    ASSERT_TRUE(Play(rival.Token(), E_TaskType::Lotto, TaskLevels(E_TaskType::Lotto)[0].goal));
    FinishEveryTrack(player.Token());
    EXPECT_FALSE(Play(player.Token(), E_TaskType::Scratch, 100)) << "finished tracks count nothing";

    TaskStatus status = Status(player.Token());
    EXPECT_EQ(status.total_info, (TaskTotolInfo{JackpotPoints(), JackpotPoints(), kJackpotCoins, 0, 1}));
    const TaskLevel& last = TaskLevels(E_TaskType::Scratch).back();
    // A finished track keeps showing its last level, with five of five done and progress equal to
    // the goal.
    EXPECT_EQ(status.task_list[0], (TaskInfo{1, 5, 5, last.goal, last.goal, last.topCashDollars}));
    EXPECT_EQ(Status(rival.Token()).total_info.rank, 2);

    const Balance before = player.Balances();
    auto jackpot = Claim(player.Token(), E_TaskRewardType::JackPot);
    ASSERT_EQ(jackpot.code, 0) << jackpot.msg;
    EXPECT_EQ(jackpot.data.reward, static_cast<float>(kJackpotCoins));
    EXPECT_EQ(jackpot.data.reward_type, 0);
    EXPECT_EQ(player.Balances(), (Balance{before.coins + kJackpotCoins, before.cashCents}));
    EXPECT_EQ(Status(player.Token()).total_info.get_jackpot_reward, 1);
    // A repeated claim gets its own code, different from the one for a jackpot not yet reached,
    // and the balance must still show a single payment.
    EXPECT_EQ(Claim(player.Token(), E_TaskRewardType::JackPot).code, kCodeJackpotClaimed);
    EXPECT_EQ(player.Balances(), (Balance{before.coins + kJackpotCoins, before.cashCents}));
}

}  // namespace
}  // namespace tindra::server::testing
