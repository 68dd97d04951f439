/*
 * Follows a player's scratch cards through the server: dealing, finishing, discarding, the
 * cool-down between batches, the daily end, the easter egg and the task reward that travels with
 * an answer. Finish and Discard name no card and act on the oldest one dealt, so tests keep the
 * dealt list to know what should be paid. An action repeated while the clock stands still is taken
 * for a resend and gets the earlier answer, which is why tests advance the clock between separate
 * actions. The fixture checks the balances against the ledger after each test.
 */
#include <gtest/gtest.h>

#include "server/account/Cash.h"
#include "server/core/EnvelopeCodes.h"
#include "server/core/ServerClock.h"
#include "server/scratch/ScratchCodes.h"
#include "server/scratch/ScratchRules.h"
#include "server/tasks/TaskCodes.h"
#include "server/tasks/TaskTable.h"
#include "tests/server/scratch/ScratchPlayer.h"

namespace tindra::server::testing {
namespace {

using Mode = E_ScratchDataUpdateMode;
using ScratchProtocol::CardInfo;

// The midnight that ends the day on which the fixture starts, and so the moment when that day's
// cards expire.
constexpr std::int64_t kDay2 = kNewYear + kSecondsPerDay;

// Turns what a card promises into a Balance. Cards hold cash in dollars and balances hold cents,
// so the cash is converted first.
Balance Payout(const CardInfo& card) {
    return {card.result.coin_reward, CashCents(card.result.cash_reward)};
}

Balance Plus(Balance a, Balance b) {
    return {a.coins + b.coins, a.cashCents + b.cashCents};
}

// Starts at ten hours into the day, which leaves room for several cool-downs before midnight.
// Tests about the day change set the clock themselves.
class ScratchAction : public ::testing::Test {
protected:
    void SetUp() override { SetServerClock(server, kNewYear + 10 * 3600); }
    void TearDown() override { ExpectBalancesEqualLedger(server); }

    void Advance(std::int64_t seconds) { server.Server().Clock().Advance(seconds); }

    TestServer server;
    ScratchPlayer player{server, "device-1"};
};

TEST_F(ScratchAction, InfoAndGetShowTheFirstBatchWithThreeCardsDecidedAhead) {
    // Asked before any Get, and it already reports the 10 cards of the first batch.
    LoginProtocol::ScratchInfo info = player.Info();
    EXPECT_EQ(info, (LoginProtocol::ScratchInfo{10, 0, 0, 0, static_cast<std::int32_t>(kDay2),
                                                ScratchConfigOf(kScratchRules)}));

    auto got = player.Act(Mode::Get);
    ASSERT_EQ(got.code, 0) << got.msg;
    EXPECT_EQ(got.data.scratch_info, (ScratchProtocol::ScratchInfo{0, 0, static_cast<std::int32_t>(kDay2)}));
    EXPECT_EQ(got.data.user_info, (ScratchProtocol::ScratchUserInfo{0, 0.0f, 10}));
    EXPECT_EQ(got.data.card_list.size(), 3u);
    EXPECT_FALSE(got.data.task_reward);
    // The same three cards must come back, otherwise a client could ask again until it liked what
    // it saw.
    EXPECT_EQ(player.Act(Mode::Get).data.card_list, got.data.card_list) << "a Get decides no new cards";
}

TEST_F(ScratchAction, FinishPaysTheOldestCardOnceAndDealsOneMore) {
    // Kept for the whole test: the payouts below are worked out from these cards and not from the
    // answers under test.
    std::vector<CardInfo> dealt = player.Act(Mode::Get).data.card_list;
    ASSERT_EQ(dealt.size(), 3u);

    auto finished = player.Act(Mode::Finish);
    ASSERT_EQ(finished.code, 0) << finished.msg;
    const Balance afterFirst = Payout(dealt[0]);
    EXPECT_EQ(player.Balances(), afterFirst);
    EXPECT_EQ(finished.data.user_info,
              (ScratchProtocol::ScratchUserInfo{static_cast<std::int32_t>(afterFirst.coins),
                                                CashDollars(afterFirst.cashCents), 9}));
    // The client held three cards and used one, so one new card brings it back to three.
    ASSERT_EQ(finished.data.card_list.size(), 1u) << "only the card the client does not hold yet";

    // The client resends when it lost the answer: the same answer again, nothing paid.
    const std::int64_t rows = player.LedgerRows();
    // The clock has not moved since the first Finish, so this counts as the same request sent
    // again.
    auto repeated = player.Act(Mode::Finish);
    ASSERT_EQ(repeated.code, 0) << repeated.msg;
    EXPECT_EQ(repeated.data, finished.data);
    EXPECT_EQ(player.Balances(), afterFirst);
    EXPECT_EQ(player.LedgerRows(), rows);

    // Time has passed, so the next Finish is a new action and pays the second card.
    Advance(10);
    ASSERT_EQ(player.Act(Mode::Finish).code, 0);
    EXPECT_EQ(player.Balances(), Plus(afterFirst, Payout(dealt[1])));

    // The client's queue and the server's dealt cards stay the same cards in the same order.
    std::vector<CardInfo> now = player.Act(Mode::Get).data.card_list;
    ASSERT_EQ(now.size(), 3u);
    EXPECT_EQ(now[0], dealt[2]);
    EXPECT_EQ(now[1], finished.data.card_list[0]);
}

TEST_F(ScratchAction, DiscardDropsTheCardUnpaidAndUsesItUp) {
    std::vector<CardInfo> dealt = player.Act(Mode::Get).data.card_list;
    auto discarded = player.Act(Mode::Discard);
    ASSERT_EQ(discarded.code, 0) << discarded.msg;
    EXPECT_EQ(discarded.data.user_info.current_scratch_count, 9);
    EXPECT_EQ(discarded.data.card_list.size(), 1u);
    EXPECT_EQ(player.Balances(), (Balance{0, 0}));
    // A discard pays nothing and also writes no ledger row, not even one of zero.
    EXPECT_EQ(player.LedgerRows(), 0);

    Advance(10);
    // Had the discarded card stayed in the queue, this would pay dealt[0] instead of dealt[1].
    ASSERT_EQ(player.Act(Mode::Finish).code, 0);
    EXPECT_EQ(player.Balances(), Payout(dealt[1])) << "the discarded card is gone, the next one pays";
}

TEST_F(ScratchAction, BadActionsAreRefusedWithTheirCodeAndChangeNothing) {
    player.Act(Mode::Get);
    player.FinishCards(10);  // the batch is used up and cools down
    // Balance, ledger rows and info are recorded before the refused actions, to be compared once
    // all of them have run.
    const Balance balance = player.Balances();
    const std::int64_t rows = player.LedgerRows();
    const LoginProtocol::ScratchInfo info = player.Info();
    struct Case {
        std::int32_t action;
        std::int32_t code;
    };
    // The first two values are not valid modes and are refused as bad fields. The other two are
    // valid, but the player has no card left to use them on.
    for (const Case& c : {Case{4, kCodeBadFields}, Case{-1, kCodeBadFields},
                          Case{static_cast<std::int32_t>(Mode::Finish), kCodeNoCard},
                          Case{static_cast<std::int32_t>(Mode::Discard), kCodeNoCard}}) {
        // Keeps an action from being taken for a resend of the one before it, which would be
        // answered without being judged.
        Advance(10);
        auto answer = player.Act(c.action);
        EXPECT_EQ(answer.code, c.code) << c.action;
        EXPECT_FALSE(answer.msg.empty());
    }
    EXPECT_EQ(player.Balances(), balance);
    EXPECT_EQ(player.LedgerRows(), rows);
    EXPECT_EQ(player.Info(), info);
}

TEST_F(ScratchAction, AUsedUpBatchCoolsDownAndTheNextBatchComesWhenItEnds) {
    player.Act(Mode::Get);
    auto last = player.FinishCards(10);
    // The cool-down counts from the server time in the answer to the last Finish, the one that
    // emptied the batch.
    const auto coolDownEnd = static_cast<std::int32_t>(last.t + kScratchRules.coolDownSeconds);
    EXPECT_EQ(last.data.scratch_info.is_cd, 1);
    EXPECT_EQ(last.data.scratch_info.cd_end_time, coolDownEnd);
    EXPECT_EQ(last.data.user_info.current_scratch_count, 0);
    EXPECT_TRUE(last.data.card_list.empty());

    // Looks 60 seconds before the cool-down ends; the 120 seconds added later look 60 seconds
    // after it.
    Advance(kScratchRules.coolDownSeconds - 60);
    auto cooling = player.Act(Mode::Get);
    EXPECT_EQ(cooling.data.user_info.current_scratch_count, 0);
    EXPECT_TRUE(cooling.data.card_list.empty());
    LoginProtocol::ScratchInfo info = player.Info();
    EXPECT_EQ(info.free_count, 0);
    EXPECT_EQ(info.is_cd, 1);
    EXPECT_EQ(info.cd_end_time, coolDownEnd);

    Advance(120);
    auto next = player.Act(Mode::Get);
    EXPECT_EQ(next.data.user_info.current_scratch_count, 10);
    EXPECT_EQ(next.data.card_list.size(), 3u);
    EXPECT_EQ(next.data.scratch_info.is_cd, 0);
    // Once the new batch is open, the old end time is cleared to 0 and not left in the past.
    EXPECT_EQ(next.data.scratch_info.cd_end_time, 0);
}

TEST_F(ScratchAction, TheDaysCardsEndAfterThreeBatchesAndComeBackAtTheNextServerDay) {
    for (int batch = 0; batch < 3; ++batch) {
        EXPECT_EQ(player.Act(Mode::Get).data.user_info.current_scratch_count, 10) << batch;
        player.FinishCards(10);
        // Waits out the cool-down after the third batch as well, so the missing fourth batch can't
        // be put down to waiting.
        Advance(kScratchRules.coolDownSeconds + 10);
    }
    auto spent = player.Act(Mode::Get);
    EXPECT_EQ(spent.data.user_info.current_scratch_count, 0) << "no fourth batch";
    EXPECT_EQ(spent.data.scratch_info, (ScratchProtocol::ScratchInfo{1, static_cast<std::int32_t>(kDay2),
                                                                     static_cast<std::int32_t>(kDay2)}))
        << "out for the day: cooling down until the next day";

    SetServerClock(server, kDay2 + 60);
    LoginProtocol::ScratchInfo info = player.Info();
    EXPECT_EQ(info.free_count, 10);
    EXPECT_EQ(info.is_cd, 0);
    EXPECT_EQ(info.card_expired_time, kDay2 + kSecondsPerDay);
}

TEST_F(ScratchAction, CardsDealtBeforeTheNextServerDayExpireWithIt) {
    // One minute before midnight. The later advance of 120 seconds crosses it, although far less
    // than a cool-down has passed.
    SetServerClock(server, kDay2 - 60);
    std::vector<CardInfo> yesterday = player.Act(Mode::Get).data.card_list;
    EXPECT_EQ(player.Act(Mode::Finish).code, 0);

    Advance(120);
    const Balance balance = player.Balances();
    EXPECT_EQ(player.Act(Mode::Finish).code, kCodeNoCard) << "yesterday's cards expired at midnight";
    EXPECT_EQ(player.Balances(), balance);
    auto today = player.Act(Mode::Get);
    EXPECT_EQ(today.data.user_info.current_scratch_count, 10);
    ASSERT_EQ(today.data.card_list.size(), 3u);
    // yesterday[0] was finished, so yesterday[1] was next in line. It must not lead the new day's
    // queue.
    EXPECT_NE(today.data.card_list[0], yesterday[1]);
}

TEST_F(ScratchAction, TheEasterEggGivesItsCardsOncePerDayToAPlayerOutOfCards) {
    player.Act(Mode::Get);
    // The egg is refused while the player still has cards; this refusal doesn't use it up, as the
    // one taken below shows.
    EXPECT_EQ(player.Act(Mode::EasterEgg).code, kCodeEggWithCardsLeft);
    player.FinishCards(10);

    Advance(10);
    auto egg = player.Act(Mode::EasterEgg);
    ASSERT_EQ(egg.code, 0) << egg.msg;
    EXPECT_EQ(egg.data.user_info.current_scratch_count, kScratchRules.eggCards);
    EXPECT_EQ(egg.data.card_list.size(), 3u);
    EXPECT_EQ(egg.data.scratch_info.is_cd, 1) << "the batch still cools down behind the egg's cards";
    // Sent with the clock unchanged, so it returns the first answer and not the refusal for a
    // taken egg.
    auto repeated = player.Act(Mode::EasterEgg);
    EXPECT_EQ(repeated.code, 0);
    EXPECT_EQ(repeated.data, egg.data) << "a resent egg gives nothing more";
    EXPECT_EQ(player.Info().egg_reward, 1);

    auto used = player.FinishCards(kScratchRules.eggCards);
    EXPECT_EQ(used.data.user_info.current_scratch_count, 0);
    // With the egg's cards used up and the clock moved on, this is a new request from a player
    // without cards, so the one reason left to refuse it is that today's egg was taken.
    Advance(10);
    EXPECT_EQ(player.Act(Mode::EasterEgg).code, kCodeEggTaken);

    SetServerClock(server, kDay2 + 60);
    EXPECT_EQ(player.Info().egg_reward, 0) << "a new day, a new egg";
}

TEST_F(ScratchAction, TheFinishThatCompletesATaskLevelCarriesItsRewardWhichPaysOnce) {
    player.Act(Mode::Get);
    // Read from the task table, so the test follows a changed goal as long as it can be reached
    // within one batch with a card to spare.
    const std::int32_t goal = TaskLevels(E_TaskType::Scratch)[0].goal;
    EXPECT_FALSE(player.FinishCards(goal - 1).data.task_reward);
    auto completing = player.FinishCards(1);
    EXPECT_EQ(completing.data.task_reward, TaskLevelReward(E_TaskType::Scratch, 1));
    EXPECT_EQ(completing.data.card_list.size(), 1u) << "the client reads task_reward once per card";
    EXPECT_FALSE(player.FinishCards(1).data.task_reward);

    const Balance before = player.Balances();
    auto claimed = server.Post<TaskRewardResponse>("/v1/task/reward", TaskRewardRequest{0}, player.Token());
    ASSERT_EQ(claimed.code, 0) << claimed.msg;
    const std::vector<TaskRewardItem>& wheel = completing.data.task_reward->reward_list;
    // The index comes from the answer, so it is checked before it is used on the list. ASSERT
    // stops the test here, where EXPECT would go on to read out of range.
    ASSERT_LT(static_cast<std::size_t>(claimed.data.reward_index), wheel.size());
    const TaskRewardItem& slot = wheel[static_cast<std::size_t>(claimed.data.reward_index)];
    EXPECT_EQ(claimed.data.reward, slot.reward);
    EXPECT_EQ(claimed.data.reward_type, slot.reward_type);
    // A reward of type 1 is cash in dollars and is converted to cents; other rewards are added as
    // tokens.
    const Balance won = slot.reward_type == 1 ? Balance{0, CashCents(slot.reward)}
                                              : Balance{static_cast<std::int64_t>(slot.reward), 0};
    EXPECT_EQ(player.Balances(), Plus(before, won));
    EXPECT_EQ(claimed.data.current_coins, player.Balances().coins);
    EXPECT_EQ(claimed.data.current_cash, CashDollars(player.Balances().cashCents));

    // The level has been paid, so a second claim finds nothing, and the balance below must still
    // hold a single reward.
    EXPECT_EQ(server.Post<TaskRewardResponse>("/v1/task/reward", TaskRewardRequest{0}, player.Token()).code,
              kCodeNoLevelReward);
    EXPECT_EQ(player.Balances(), Plus(before, won));
}

TEST_F(ScratchAction, ALevelRewardInAnAnswerWithoutCardsComesAgainWithTheNextDealtCard) {
    player.Act(Mode::Get);
    const std::int32_t goal = TaskLevels(E_TaskType::Scratch)[0].goal;
    // Discards use cards without counting as plays, so the level ends on the batch's 9th card, after
    // which no card is left to deal.
    for (int card = 0; card < 9 - goal; ++card) {
        Advance(10);
        ASSERT_EQ(player.Act(Mode::Discard).code, 0);
    }
    EXPECT_FALSE(player.FinishCards(goal - 1).data.task_reward);
    auto completing = player.FinishCards(1);
    EXPECT_EQ(completing.data.task_reward, TaskLevelReward(E_TaskType::Scratch, 1));
    EXPECT_TRUE(completing.data.card_list.empty());
    // The batch's tenth card also brings no new card, so the reward is not repeated yet.
    EXPECT_FALSE(player.FinishCards(1).data.task_reward);

    Advance(kScratchRules.coolDownSeconds + 10);
    // The reward is held back here because the client would show it once for each of the three
    // cards.
    EXPECT_FALSE(player.Act(Mode::Get).data.task_reward) << "a Get carries three cards: three notices";
    // This Finish deals exactly one card, the first answer since the level was reached that can
    // carry the reward for a single notice.
    auto next = player.FinishCards(1);
    EXPECT_EQ(next.data.card_list.size(), 1u);
    EXPECT_EQ(next.data.task_reward, TaskLevelReward(E_TaskType::Scratch, 1));
    EXPECT_FALSE(player.FinishCards(1).data.task_reward) << "sent again once";
}

}  // namespace
}  // namespace tindra::server::testing
