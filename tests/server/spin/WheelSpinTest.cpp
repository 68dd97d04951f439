/*
 * Tests the prize wheel through the spin and info endpoints, with the server clock set to chosen
 * moments of a Monday. Spins come in three kinds, paid by a free allowance, a video allowance or
 * coins, each with its own daily limit and refusal code. The prize is random, so the tests take
 * the slot index from the answer, look the slot up in kWheelSlots and work out what the counters
 * and balances must be. Info requests between spins show what the server kept.
 */
#include <gtest/gtest.h>

#include "client/net/LoginProtocol.h"
#include "client/spin/WheelServerProtocol.h"
#include "server/account/Cash.h"
#include "server/account/Ledger.h"
#include "server/rewards/RewardCodes.h"
#include "server/spin/WheelCodes.h"
#include "server/spin/WheelRules.h"
#include "server/tasks/TaskTable.h"
#include "tests/server/support/Balances.h"
#include "tests/server/support/TestServer.h"

namespace tindra::server::testing {
namespace {

using LoginProtocol::InfoRequest;
using LoginProtocol::InfoResponse;

protocol::ServerResponse<SpinWheelResponse> Spin(TestServer& server, const std::string& token, int type) {
    return server.Post<SpinWheelResponse>("/v1/wheel/spin", SpinWheelRequest{type}, token);
}

WheelInfo Wheel(TestServer& server, const std::string& token) {
    auto info = server.Post<InfoResponse>("/v1/info", InfoRequest{}, token);
    EXPECT_EQ(info.code, 0) << info.msg;
    return info.data.wheel_info;
}

TEST(WheelSpin, InfoShowsTheSlotTableTheLimitsAndAFreshDay) {
    TestServer server;
    // One hour into the day, so the reset must be reported for the following midnight and not for
    // 24 hours from now.
    SetClock(server, kMonday + 3600);
    WheelInfo wheel = Wheel(server, server.Login("device-1"));
    EXPECT_EQ(wheel.config, kWheelConfig);
    EXPECT_EQ(wheel.free_count, kWheelConfig.daily_free_count);
    EXPECT_EQ(wheel.rv_count, kWheelConfig.rv_spin_count);
    EXPECT_EQ(wheel.is_rv_cd, 0);
    EXPECT_EQ(wheel.reset_time, kMonday + kSecondsPerDay);
    ASSERT_EQ(wheel.reward_list.size(), kWheelSlots.size());
    EXPECT_EQ(wheel.reward_list[0], (WheelGridInfo{100, 0, "24%"}));
    EXPECT_EQ(wheel.reward_list[1], (WheelGridInfo{0.1f, 1, "15%"}));
    EXPECT_EQ(wheel.reward_list[5], (WheelGridInfo{2, 2, "5%"}));
}

// Spins one kind until it is refused, checking every answer against the slot it names: the counters, the
// tokens and the cash. Then the next day gives the allowance back.
TEST(WheelSpin, EachKindOfSpinPaysItsSlotUntilItsDailyLimitAndComesBackAfterTheReset) {
    struct Case {
        WheelSpinType type;
        std::int32_t refusal;
    };
    for (Case c : {Case{WheelSpinType::Free, kCodeNoFreeSpins}, Case{WheelSpinType::RV, kCodeNoVideoSpins},
                   Case{WheelSpinType::Coin, kCodeCoinSpinsUsedUp}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        TestServer server;
        SetClock(server, kMonday + 3600);
        std::string token = server.Login("device-1");
        // Enough coins that the coin spins end at their daily limit and not for lack of coins,
        // which has a different refusal code.
        Give(server, server.AccountId("device-1"), 10000);
        std::int32_t free = kWheelConfig.daily_free_count;
        std::int32_t rv = kWheelConfig.rv_spin_count;
        std::int64_t coins = 10000;
        std::int64_t cents = 0;
        int spins = 0;
        for (;; ++spins) {
            // Free-spin prizes can lengthen the run, so its length isn't known beforehand; the
            // bound stops a loop that would not end.
            ASSERT_LT(spins, 100) << "the spins never ran out";
            auto answer = Spin(server, token, static_cast<int>(c.type));
            if (answer.code != 0) {
                EXPECT_EQ(answer.code, c.refusal) << answer.msg;
                break;
            }
            ASSERT_TRUE(answer.data.result);
            const WheelSlot& slot =
                kWheelSlots.at(static_cast<std::size_t>(answer.data.result->reward_index));
            // A free-spin slot adds to the free allowance whichever kind was spun. A free spin
            // that lands on a slot of 2 changes the count by -1 + 2 = +1, while a video spin
            // landing there changes it by +2.
            free += (c.type == WheelSpinType::Free ? -1 : 0) +
                    (slot.kind == SpinRewardType::FreeSpin ? static_cast<std::int32_t>(slot.amount) : 0);
            rv -= c.type == WheelSpinType::RV ? 1 : 0;
            // A coin spin pays its price and may win coins in the same step, so the expected
            // balance moves by the prize minus the price.
            coins += (c.type == WheelSpinType::Coin ? -kWheelConfig.coin_spin_cosh : 0) +
                     (slot.kind == SpinRewardType::Coin ? slot.amount : 0);
            cents += slot.kind == SpinRewardType::Cash ? slot.amount : 0;
            EXPECT_EQ(answer.data.result->reward_type, static_cast<std::int32_t>(slot.kind));
            EXPECT_EQ(answer.data.user_info,
                      (WheelUserInfo{static_cast<std::int32_t>(coins), CashDollars(cents), free, rv}));
            // Free and video spins must leave the coin counter at 0. The spins variable is raised
            // after the loop body, hence the + 1.
            EXPECT_EQ(answer.data.wheel_info.coin_spin_count, c.type == WheelSpinType::Coin ? spins + 1 : 0);
            EXPECT_EQ(answer.data.wheel_info.reset_time, kMonday + kSecondsPerDay);
        }
        // At least the limit and not exactly it, because free spins won on the way make the free
        // run longer.
        EXPECT_GE(spins, c.type == WheelSpinType::Free ? kWheelConfig.daily_free_count
                         : c.type == WheelSpinType::RV ? kWheelConfig.rv_spin_count
                                                       : kWheelConfig.coin_spin_max);
        // The refused spin must not have taken anything, so the counters still match the last
        // successful answer.
        WheelInfo refused = Wheel(server, token);
        EXPECT_EQ(refused.free_count, free);
        EXPECT_EQ(refused.rv_count, rv);

        // A minute past midnight. The allowances return to their daily figures, without free spins
        // left over or won the day before.
        SetClock(server, kMonday + kSecondsPerDay + 60);
        WheelInfo nextDay = Wheel(server, token);
        EXPECT_EQ(nextDay.free_count, kWheelConfig.daily_free_count);
        EXPECT_EQ(nextDay.rv_count, kWheelConfig.rv_spin_count);
        EXPECT_EQ(nextDay.coin_spin_count, 0);
        EXPECT_EQ(nextDay.reset_time, kMonday + 2 * kSecondsPerDay);
        EXPECT_EQ(Spin(server, token, static_cast<int>(c.type)).code, 0);
        ExpectBalancesEqualLedger(server);
    }
}

TEST(WheelSpin, ASpinWithoutEnoughTokensOrOfAnUnknownKindIsRefusedAndChangesNothing) {
    TestServer server;
    SetClock(server, kMonday + 3600);
    std::string token = server.Login("device-1");
    // One coin short of the price, the closest balance that must still be refused.
    Give(server, server.AccountId("device-1"), kWheelConfig.coin_spin_cosh - 1);
    struct Case {
        int type;
        std::int32_t code;
    };
    // Type 2 is a real kind and gets as far as the price; 3 and -1 lie just outside the known
    // kinds and fail as bad fields.
    for (Case c : {Case{2, kCodeSpinNotEnoughCoins}, Case{3, kCodeBadFields}, Case{-1, kCodeBadFields}}) {
        auto answer = Spin(server, token, c.type);
        EXPECT_EQ(answer.code, c.code) << c.type;
        EXPECT_FALSE(answer.data.result) << c.type;
    }
    WheelInfo wheel = Wheel(server, token);
    EXPECT_EQ(wheel.coin_spin_count, 0);
    EXPECT_EQ(wheel.free_count, kWheelConfig.daily_free_count);
    std::int64_t accountId = server.AccountId("device-1");
    auto tx = server.Storage().Begin();
    EXPECT_EQ(ReadBalance(*tx, accountId).coins, kWheelConfig.coin_spin_cosh - 1);
    EXPECT_EQ(tx->QueryOne("SELECT COUNT(*) FROM ledger")->Int(0), 1) << "only the grant";
}

TEST(WheelSpin, ATokenPrizePastTheTokenLimitIsRefusedAndKeepsTheFreeSpin) {
    TestServer server;
    SetClock(server, kMonday + 3600);
    std::string token = server.Login("device-1");
    // With the balance at its maximum any coin prize would go over, while cash and free-spin slots
    // can still be paid.
    Give(server, server.AccountId("device-1"), kMaxCoins);
    bool refused = false;
    // Spins until a coin slot comes up. A successful spin before that must have landed on another
    // kind of slot.
    for (int spin = 0; spin < 20 && !refused; ++spin) {
        std::int32_t before = Wheel(server, token).free_count;
        auto answer = Spin(server, token, 0);
        if (answer.code == 0) {
            EXPECT_NE(kWheelSlots.at(static_cast<std::size_t>(answer.data.result->reward_index)).kind,
                      SpinRewardType::Coin);
            continue;
        }
        ASSERT_EQ(answer.code, kCodePrizeOverTokenLimit) << answer.msg;
        // The refusal undoes the whole spin: the free spin is back along with the prize not being
        // paid.
        EXPECT_EQ(Wheel(server, token).free_count, before);
        refused = true;
    }
    EXPECT_TRUE(refused) << "no token slot came up";
    ExpectBalancesEqualLedger(server);
}

// Video spins 5, recovery below 5, three recoveries a day of 1800 s, one spin each.
TEST(WheelSpin, AUsedVideoSpinStartsACoolDownThatGivesOneSpinPerEndUpToTheDailyRecoveries) {
    TestServer server;
    SetClock(server, kMonday + 1000);
    std::string token = server.Login("device-1");
    auto first = Spin(server, token, 1);
    ASSERT_EQ(first.code, 0) << first.msg;
    EXPECT_EQ(first.data.user_info.current_wheel_rv, 4);
    EXPECT_EQ(first.data.wheel_info.is_rv_cd, 1);
    // The later clock settings build on the server's own end time, so the seconds that tick by
    // during the first spin don't matter.
    std::int64_t end = first.data.wheel_info.rv_cd_end_time;
    EXPECT_NEAR(end, kMonday + 1000 + 1800, 2);

    // Ten seconds early leaves room for the ticking clock, so the cool-down is surely still
    // running.
    SetClock(server, end - 10);
    WheelInfo running = Wheel(server, token);
    EXPECT_EQ(running.rv_count, 4);
    EXPECT_EQ(running.is_rv_cd, 1);
    EXPECT_EQ(running.rv_cd_end_time, end);

    SetClock(server, end);
    WheelInfo recovered = Wheel(server, token);
    EXPECT_EQ(recovered.rv_count, 5);
    EXPECT_EQ(recovered.rv_recover_count, 1);
    EXPECT_EQ(recovered.is_rv_cd, 0) << "back at the threshold";

    // Brings the count from 5 to 2. The first of these spins drops it below 5 and starts a new
    // cool-down at about the old end.
    for (int i = 0; i < 3; ++i) ASSERT_EQ(Spin(server, token, 1).code, 0);
    // Two more recoveries fit in the day: the second cool-down starts where the first ended, even offline.
    SetClock(server, end + 3 * 1800 + 100);
    WheelInfo offline = Wheel(server, token);
    // The cool-downs finish about 1800 and 3600 seconds after the old end, both before the clock's
    // 5500, so 2 + 2 = 4. That makes three recoveries today, and no further cool-down starts
    // although 4 is below 5.
    EXPECT_EQ(offline.rv_count, 4);
    EXPECT_EQ(offline.rv_recover_count, kWheelConfig.rv_recover_max);
    EXPECT_EQ(offline.is_rv_cd, 0);
    auto spent = Spin(server, token, 1);
    EXPECT_EQ(spent.data.wheel_info.is_rv_cd, 0) << "no recoveries left today";
}

TEST(WheelSpin, TheSpinThatReachesTheFirstTaskGoalCarriesTheTaskReward) {
    TestServer server;
    SetClock(server, kMonday + 3600);
    std::string token = server.Login("device-1");
    Give(server, server.AccountId("device-1"), 10000);
    const std::int32_t goal = TaskLevels(E_TaskType::LuckySpin)[0].goal;
    // The goal must be reachable with one day's coin spins, or the loop below would run into the
    // daily limit first.
    ASSERT_LE(goal, kWheelConfig.coin_spin_max);
    for (std::int32_t spin = 1; spin <= goal; ++spin) {
        // A refused spin goes before each real one. If refusals counted, a goal of 4 would be
        // reached on the second round and the reward would come too early.
        EXPECT_EQ(Spin(server, token, 7).code, kCodeBadFields) << "a refused spin counts for nothing";
        auto answer = Spin(server, token, 2);
        ASSERT_EQ(answer.code, 0) << answer.msg;
        if (spin < goal) {
            EXPECT_FALSE(answer.data.task_reward) << spin;
        } else {
            EXPECT_EQ(answer.data.task_reward, TaskLevelReward(E_TaskType::LuckySpin, 1));
        }
    }
}

}  // namespace
}  // namespace tindra::server::testing
