/*
 * Drives the scratch controller through its exchanges with the scripted server and checks the
 * events, counts and requests that result. Init leads to a Get (action 0), BuildCard lets the
 * controller decide whether the card is free, needs a video or turns lucky, and OnScratchSuccess
 * leads to a Finish (action 1); the egg's video leads to action 3. The script has to be in place
 * before the controller starts, and the rates and free cards before the card is built, because
 * those steps read them.
 */
#include <gtest/gtest.h>

#include "client/core/GlobalEvents.h"
#include "client/net/LoginProtocol.h"
#include "client/net/ServerManager.h"
#include "client/rewards/RewardManager.h"
#include "client/rewards/UIRewardPopup.h"
#include "client/scratch/ScratcherController.h"
#include "client/scratch/ScratcherData.h"
#include "client/scratch/ScratcherEventSystems.h"
#include "client/state/GameConfig.h"
#include "client/state/LocalStorage.h"
#include "client/state/PlayerData.h"
#include "client/state/ScratcherConfig.h"
#include "client/tasks/TaskProtocol.h"
#include "tests/client/scratch/ScratchServerFixture.h"

namespace tindra {
namespace {

using testing::ScratchPost;
using testing::ServerReply;
using M = E_ScratchDataUpdateMode;

class ScratcherControllerTest : public testing::ScratchServerFixture {
protected:
    // Lets the refused-connection test see that an attempt has failed, which leaves no trace in
    // Posts.
    engine::testing::LogCapture logs;
    ScratcherData& Data() { return ScratcherData::Instance(); }
    ScratcherController& Controller() { return *ScratcherController::Instance(); }
    ScratcherConfig& Config() { return *GameConfig::GetConfig<ScratcherConfig>(); }

    // Every request answered with `response`.
    void AnswerAlways(ScratchProtocol::ScratchResponse response) {
        // The reply is built once and captured by value, because the script runs on the server's
        // thread after this function has returned.
        ServerReply reply = Ok(response);
        Script([reply](const ScratchPost&, int) { return reply; });
    }
    // Init after a login: the cards expire at the next midnight.
    void Start() {
        Data().SetFreshTime(FromUnixSeconds(kMidnight));
        Controller().Init();
    }
    // Starts the controller and pumps until the first card is on screen (or out of cards).
    void StartAndWaitForCard() {
        Start();
        // A start ends in one of three ways: a card, no cards, or the easter egg. The counts run
        // from the fixture's construction, so this waits only for the first such event of a test.
        ASSERT_TRUE(PumpUntil([&] {
            return Raised("OnScratcherDataUpdateFinish") + Raised("OnScratchOut") + Raised("OnEasterEgg") > 0;
        }));
    }
    static bool PopupOpen() { return engine::testing::TestHost::Find(testing::kRewardPopup) != nullptr; }
};

TEST_F(ScratcherControllerTest, LoginLeavesTheFreeCardsOfTheDayNotYetRewarded) {
    struct Case {
        int freeCards, rewardedToday, expected;
    };
    // Five free cards with two already rewarded leave 3; with seven rewarded the result stops at 0
    // and does not become -2.
    for (Case c : {Case{5, 2, 3}, Case{5, 7, 0}}) {
        LocalStorage::SetTodayScratchedCard(c.rewardedToday);
        LoginProtocol::ScratchInfo info;
        // This count goes to the shown ViewCount, while FreeCount comes from the configuration's
        // number of free cards. The two are kept apart, hence 9 beside 3 or 0.
        info.free_count = 9;
        info.card_expired_time = kMidnight;
        info.config = LoginProtocol::ScratchConfig{30, 0.3f, 0.1f, 99, 10, 1800, c.freeCards};
        Data().InitServerData(info);
        EXPECT_EQ(Data().FreeCount().Value(), c.expected) << c.freeCards << " - " << c.rewardedToday;
        EXPECT_EQ(Data().ViewCount().Value(), 9);
        EXPECT_EQ(Config().freeCardCount, c.freeCards);
        EXPECT_EQ(Config().eggCardCount, 5) << "the server's egg_card_count is not applied";
    }
}

TEST_F(ScratcherControllerTest, TheClientsEggCardsAgreeWithWhatTheServersEasterEggGrants) {
    // The reference server grants 5 cards (server/scratch/ScratchRules.h); the popup promises the asset's.
    EXPECT_EQ(Config().eggCardCount, 5);
}

TEST_F(ScratcherControllerTest,
       NoCardLeftWhileCoolingDownClearsTheQueueShowsOutOfCardsAndStoresTheRestoreTime) {
    auto answer = Answer(0, 0);
    answer.scratch_info.is_cd = 1;
    // The cool-down ends 1800 s from now, well before the expiry at midnight 75,479 s away, so the
    // restore timer has to be armed for it.
    answer.scratch_info.cd_end_time = kServerTime + 1800;
    AnswerAlways(answer);
    // With the egg still open, running out of cards would offer the egg instead of raising
    // OnScratchOut.
    Data().IsEgg() = false;
    StartAndWaitForCard();
    EXPECT_EQ(Raised("OnScratchOut"), 1);
    EXPECT_EQ(Controller().CurrentResult(), nullptr);
    EXPECT_EQ(Controller().QueuedCount(), 0u);
    EXPECT_EQ(Data().RestoreTime(), FromUnixSeconds(kServerTime + 1800));
    EXPECT_TRUE(Controller().RestoreTimerArmed());
}

TEST_F(ScratcherControllerTest, WithNoFreeCardsEveryCardNeedsAVideoAndWithLuckyRateOneTurnsLucky) {
    AnswerAlways(Answer(10, 3));
    // Rates of 1 and 0 leave nothing to chance: the card needs a video and cannot turn lucky.
    Config().rvCardRate = 1;
    Config().luckyCardRate = 0;
    Data().FreeCount() = 0;
    StartAndWaitForCard();
    BuildCard();
    EXPECT_EQ(Raised("OnRvPrepare"), 1);
    EXPECT_EQ(Raised("OnScratchReady"), 0) << "the card waits for its video";
    EXPECT_TRUE(ScratcherData::IsRvCard());

    // Clearing the flag makes the second BuildCard decide afresh. With a lucky rate of 1 the video
    // panel is prepared again, but the bonus is raised too and the card no longer counts as a
    // video card.
    ScratcherData::SetIsRvCard(false);
    Config().luckyCardRate = 1;
    BuildCard();
    EXPECT_EQ(Raised("OnRvPrepare"), 2);
    EXPECT_EQ(Raised("OnLuckyBounus"), 1);
    EXPECT_FALSE(ScratcherData::IsRvCard());
}

TEST_F(ScratcherControllerTest, AVideoCardSurvivesARestartWithoutUsingAFreeCard) {
    AnswerAlways(Answer(10, 3));
    // The stored flag alone makes this a video card, although two free cards are left. FreeCount
    // therefore has to stay at 2, where an ordinary card would lower it to 1.
    ScratcherData::SetIsRvCard(true);  // left by the run before
    Data().FreeCount() = 2;
    Config().luckyCardRate = 0;
    StartAndWaitForCard();
    BuildCard();
    EXPECT_EQ(Raised("OnRvPrepare"), 1);
    EXPECT_EQ(Data().FreeCount().Value(), 2);
}

TEST_F(ScratcherControllerTest, AFreeCardUsesOneFreeCardAndIsReadyAtOnce) {
    AnswerAlways(Answer(10, 3));
    Data().FreeCount() = 2;
    StartAndWaitForCard();
    BuildCard();
    // No frame runs between BuildCard and these checks, so the controller has to raise both events
    // within the call.
    EXPECT_EQ(Raised("OnScratchPrepare"), 1);
    EXPECT_EQ(Raised("OnScratchReady"), 1);
    EXPECT_EQ(Data().FreeCount().Value(), 1);
}

TEST_F(ScratcherControllerTest, ACardPayingNothingOpensNoPopupAndLowersTheShownCountAtOnce) {
    AnswerAlways(Answer(10, 3));
    Data().FreeCount() = 5;
    StartAndWaitForCard();
    EXPECT_EQ(Data().ViewCount().Value(), 10);
    BuildCard();
    // The empty reward list skips the popup, so the whole step happens inside this call: the shown
    // count drops from 10 to 9 and the next of the three dealt cards comes up without waiting for
    // the server.
    ScratcherEventSystems::OnScratchSuccess.Raise();
    EXPECT_EQ(Raised("OnRewardRecived"), 1);
    EXPECT_EQ(Data().ViewCount().Value(), 9);
    EXPECT_FALSE(PopupOpen());
    EXPECT_EQ(Raised("OnScratcherDataUpdateFinish"), 2) << "the next card from the queue, at once";
}

TEST_F(ScratcherControllerTest, ACardPayingCashAndTokensOpensOnePopupListingTheCashFirst) {
    // Answer lists the tokens before the cash, so the popup's order shows that the client puts the
    // cash first.
    AnswerAlways(Answer(10, 3, 0.05f, 20));
    Data().FreeCount() = 5;
    StartAndWaitForCard();
    BuildCard();
    ScratcherEventSystems::OnScratchSuccess.Raise();
    ASSERT_TRUE(PumpUntil([] { return PopupOpen(); }));
    auto& popup = *engine::testing::TestHost::Require(testing::kRewardPopup).GetComponent<UIRewardPopup>();
    ASSERT_EQ(popup.m_rewardList.size(), 2u);
    EXPECT_EQ(popup.m_rewardList[0].Type(), E_RewardType::Cash);
    EXPECT_FLOAT_EQ(popup.m_rewardList[0].count, 0.05f);
    EXPECT_EQ(popup.m_rewardList[1].Type(), E_RewardType::Coin);
    EXPECT_EQ(Raised("OnRewardRecived"), 0) << "not before the popup closes";
    // Closing the popup is what completes the reward; only then is OnRewardRecived raised and the
    // shown count lowered from 10 to 9.
    popup.Close();
    ASSERT_TRUE(PumpUntil([&] { return Raised("OnRewardRecived") == 1; }));
    EXPECT_EQ(Data().ViewCount().Value(), 9);
}

TEST_F(ScratcherControllerTest, TwoQuickFinishesReachTheServerOneAfterTheOther) {
    std::atomic<bool> release{false};
    Script([&release](const ScratchPost& post, int) {
        // The first Finish answers only when the test lets it.
        if (post.action == 1)
            while (!release.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return Ok(Answer(8, 1));
    });
    Data().FreeCount() = 5;
    Start();
    ASSERT_TRUE(WaitForPosts(1));
    // Replaces the script before any Finish has been sent. Index 0 was the Get, so the request
    // held back is the one at index 1, the first Finish.
    Script([&release](const ScratchPost& post, int index) {
        if (post.action == 1 && index == 1)
            while (!release.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return Ok(Answer(8, 1));
    });
    ASSERT_TRUE(PumpUntil([&] { return Raised("OnScratcherDataUpdateFinish") == 1; }));
    // Both cards finish with no frame between them, so the second Finish is due while the first is
    // still unanswered.
    ScratcherEventSystems::OnScratchSuccess.Raise();
    ScratcherEventSystems::OnScratchSuccess.Raise();
    ASSERT_TRUE(WaitForPosts(2));
    // The multiplier of the reward popup waits for the card's exchange.
    engine::TaskScope scope;
    bool settled = false;
    // The flag is passed as a parameter and not captured: the coroutine's frame keeps its
    // parameters, whereas the lambda object is gone at the end of this statement, while the task
    // is still suspended.
    engine::Spawn(scope, [](bool* done) -> engine::Task<void> {
        co_await RewardManager::WaitCardSettled();
        *done = true;
    }(&settled));
    // Thirty frames give a second Finish the chance to leave too early. The held request is
    // already in Posts, so the count stays at 2 until `release` is set.
    game.Step(30);
    EXPECT_EQ(Posts().size(), 2u) << "the second Finish waits for the first answer";
    EXPECT_FALSE(settled);
    release = true;
    ASSERT_TRUE(PumpUntil([&] { return settled; }));
    ASSERT_TRUE(WaitForPosts(3));
    EXPECT_EQ(Posts()[2].action, 1);
}

TEST_F(ScratcherControllerTest, AWatchedCardIsReportedWithIsRvOne) {
    AnswerAlways(Answer(10, 3));
    Config().rvCardRate = 1;
    Config().luckyCardRate = 0;
    Data().FreeCount() = 0;
    StartAndWaitForCard();
    BuildCard();
    // Stands for the watched video: it makes the card ready and causes the next Finish to carry
    // is_rv 1, while the Get before it carried 0.
    ScratcherEventSystems::OnRVFinish.Raise();
    EXPECT_EQ(Raised("OnScratchReady"), 1);
    ScratcherEventSystems::OnScratchSuccess.Raise();
    ASSERT_TRUE(WaitForPosts(2));
    EXPECT_EQ(Posts()[1].action, 1);
    EXPECT_EQ(Posts()[1].is_rv, 1);
    EXPECT_EQ(Posts()[0].is_rv, 0);
}

TEST_F(ScratcherControllerTest, TheEasterEggGrantsItsCardsAsFreeCardsAndClosesTheEgg) {
    // Only the egg's request is dealt cards. The first Get gets none, which together with the open
    // egg leads to OnEasterEgg and not to OnScratchOut.
    Script([](const ScratchPost& post, int) { return Ok(post.action == 3 ? Answer(5, 3) : Answer(0, 0)); });
    Data().IsEgg() = true;
    StartAndWaitForCard();
    EXPECT_EQ(Raised("OnEasterEgg"), 1);
    ScratcherEventSystems::OnEggRvFinished.Raise();
    ASSERT_TRUE(PumpUntil([] { return PopupOpen(); }));
    auto& popup = *engine::testing::TestHost::Require(testing::kRewardPopup).GetComponent<UIRewardPopup>();
    ASSERT_EQ(popup.m_rewardList.size(), 1u);
    EXPECT_EQ(popup.m_rewardList[0].Type(), E_RewardType::ScratchCard);
    EXPECT_EQ(popup.m_rewardList[0].count, 5.0f);
    // The grant takes effect on closing: the egg is marked as used, the five cards become free
    // cards, and the first card of the answer comes on screen.
    popup.Close();
    ASSERT_TRUE(PumpUntil([&] { return !Data().IsEgg().Value(); }));
    EXPECT_EQ(Posts().back().action, 3);
    EXPECT_EQ(Data().FreeCount().Value(), 5);
    EXPECT_EQ(Raised("OnScratcherDataUpdateFinish"), 1);
}

TEST_F(ScratcherControllerTest, AnAnswerWithThreeCardsAndATaskRewardRaisesTheTaskThreeTimes) {
    auto answer = Answer(10, 3);
    answer.task_reward = TaskReward{};
    // One entry in the task reward is enough. The event follows the number of cards dealt and not
    // the number of answers, so one answer with three cards counts 3.
    answer.task_reward->reward_list.push_back({});
    AnswerAlways(answer);
    int finished = 0;
    auto subscription = GlobalEvents::OnTaskFinished.Subscribe([&](E_TaskType type, const TaskReward&) {
        if (type == E_TaskType::Scratch) ++finished;
    });
    StartAndWaitForCard();
    EXPECT_EQ(finished, 3);
}

TEST_F(ScratcherControllerTest, ARefusingServerIsAskedAgainAfterOneTwoAndFourSeconds) {
    // Requests 0 to 2 are refused and request 3 succeeds, which gives four arrivals and three gaps
    // to measure.
    Script([](const ScratchPost&, int index) {
        return index < 3 ? testing::Envelope(5000) : Ok(Answer(10, 3));
    });
    Start();
    std::vector<double> times;
    for (std::size_t n = 1; n <= 4; ++n) {
        ASSERT_TRUE(WaitForPosts(n));
        times.push_back(engine::Time::RealtimeSinceStartup());
    }
    // Each gap is the pause plus the frames of one round trip on loopback.
    for (std::size_t i = 1; i < times.size(); ++i) {
        // The shift doubles the pause: 1, 2 and 4 s for i = 1, 2 and 3. With the allowance for the
        // round trip, the gaps may last up to 2.5, 3.5 and 5.5 s.
        double pause = 1 << (i - 1);
        EXPECT_GE(times[i] - times[i - 1], pause) << i;
        EXPECT_LT(times[i] - times[i - 1], pause + 1.5) << i;
    }
    ASSERT_TRUE(PumpUntil([&] { return Raised("OnScratcherDataUpdateFinish") == 1; }));
}

TEST_F(ScratcherControllerTest,
       AFinishTheServerCannotAcceptOrWhoseAnswerWasLostIsNotResentButResynchronised) {
    struct Case {
        const char* what;
        ServerReply reply;
    };
    // In both cases the request did reach the server, so sending the Finish again could count one
    // card twice. The client asks with a Get where it stands instead.
    for (const Case& c : {Case{"1051 no card dealt", testing::Envelope(1051)},
                          Case{"answer lost after handling", ServerReply{500, "lost"}}}) {
        SCOPED_TRACE(c.what);
        ServerReply finishReply = c.reply;
        Script([finishReply](const ScratchPost& post, int) {
            return post.action == 1 ? finishReply : Ok(Answer(1, 1));
        });
        if (Posts().empty()) StartAndWaitForCard();  // the second case plays the card the resync brought
        // The number of posts so far is the index the coming Finish will have, which keeps the
        // checks right in the second round, when earlier requests are already in the list.
        std::size_t finish = Posts().size();
        BuildCard();
        ScratcherEventSystems::OnScratchSuccess.Raise();
        ASSERT_TRUE(WaitForPosts(finish + 2)) << "the Finish, then a Get";
        EXPECT_EQ(Posts()[finish].action, 1);
        EXPECT_EQ(Posts()[finish + 1].action, 0);
        game.Step(300, 0.1);  // 30 s: no resend of the Finish follows
        for (std::size_t i = finish + 1; i < Posts().size(); ++i) EXPECT_NE(Posts()[i].action, 1);
        // The Get has to have dealt a new card, because the next round plays it without starting
        // the controller again.
        ASSERT_TRUE(PumpUntil([&] { return Controller().CurrentResult() != nullptr; }));
    }
}

TEST_F(ScratcherControllerTest, AFinishThatNeverLeftBecauseTheConnectionWasRefusedIsResentAfterAPause) {
    Script([](const ScratchPost& post, int) { return Ok(post.action == 1 ? Answer(0, 0) : Answer(1, 1)); });
    StartAndWaitForCard();
    BuildCard();
    // A refused connection means that the server cannot have handled the Finish, so here, unlike
    // after a lost answer, sending it again is right.
    UseServer("http://127.0.0.1:1/v");  // nobody listens: the connection is refused
    ScratcherEventSystems::OnScratchSuccess.Raise();
    // The address may only be restored once an attempt has failed; otherwise the Finish might go
    // straight to the loopback server and prove nothing about a resend.
    ASSERT_TRUE(
        PumpUntil([&] { return logs.Count(engine::LogType::Warning, "scratch exchange failed") >= 1; }));
    UseServer();
    ASSERT_TRUE(WaitForPosts(2));
    EXPECT_EQ(Posts()[1].action, 1) << "the same Finish, sent again";
    // The Finish is answered with no cards. Whether that shows the egg or the out-of-cards panel
    // depends on the egg's state, which this test leaves open, so either one counts.
    ASSERT_TRUE(PumpUntil([&] { return Raised("OnScratchOut") + Raised("OnEasterEgg") == 1; }));
    EXPECT_EQ(Posts().size(), 2u) << "no resynchronising Get: the Finish was answered";
}

TEST_F(ScratcherControllerTest,
       ACoolDownEndingBeforeTheExpiryFetchesCardsAtItsEndAndOneAtTheExpiryFetchesOnce) {
    auto out = Answer(0, 0);
    out.scratch_info.is_cd = 1;
    out.scratch_info.cd_end_time = kServerTime + 60;
    Script([out](const ScratchPost&, int index) { return index == 0 ? Ok(out) : Ok(Answer(10, 3)); });
    Data().IsEgg() = false;
    StartAndWaitForCard();
    ASSERT_EQ(Posts().size(), 1u);
    // The steps take sixty frames as a second. After 59 s the cool-down of 60 s is still running
    // and no request may leave; two more seconds pass its end and bring the Get.
    game.Step(59 * 60);
    EXPECT_EQ(Posts().size(), 1u);
    game.Step(2 * 60);
    ASSERT_TRUE(WaitForPosts(2));
    EXPECT_EQ(Posts()[1].action, 0);
}

TEST_F(ScratcherControllerTest, ACoolDownEndingAtTheExpiryLeavesOneGetToTheExpiryTimer) {
    auto out = Answer(0, 0);
    out.scratch_info.is_cd = 1;
    out.scratch_info.cd_end_time = kServerTime + 60;
    // Cool-down and expiry fall on the same second. The restore timer stays unarmed then, since
    // the expiry fetches new cards anyway and a second timer would send a second Get.
    out.scratch_info.card_expired_time = kServerTime + 60;
    Script([out](const ScratchPost&, int index) { return index == 0 ? Ok(out) : Ok(Answer(10, 3)); });
    Data().IsEgg() = false;
    StartAndWaitForCard();
    EXPECT_FALSE(Controller().RestoreTimerArmed());
    game.Step(62 * 60);
    ASSERT_TRUE(WaitForPosts(2));
    // Another second of frames would reveal a late duplicate. The egg was closed above, so finding
    // it open shows that the expiry, and not just a cool-down's end, was handled.
    game.Step(60);
    EXPECT_EQ(Posts().size(), 2u) << "one Get, not two";
    EXPECT_TRUE(Data().IsEgg().Value()) << "a new day opens the egg again";
}

}  // namespace
}  // namespace tindra
