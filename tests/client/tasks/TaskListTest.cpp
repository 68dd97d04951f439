/*
 * Runs the task list page inside a live game against prepared server answers. A test that needs
 * data sets the status answer, lets TaskController load it and then opens UITask, so the page is
 * built from a status already held in memory. The checks read texts, active flags, positions and
 * scale from the opened page, and simulated clicks drive the go button, the tip bubble and the
 * jackpot claim. The page is kept as a handle, so its disappearance can be checked after it closes
 * itself.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "client/net/ServerManager.h"
#include "client/tasks/TaskController.h"
#include "client/tasks/TaskItem.h"
#include "client/tasks/UITask.h"
#include "client/ui/UITipsPopup.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "protocol/JsonRecord.h"
#include "tests/client/tasks/RouteServerFixture.h"

namespace tindra::testing {
namespace {

TaskStatus ListStatus(int points, int maxPoints = 10, int jackpotTaken = 0) {
    TaskStatus status;
    // Filled by position: the points needed come before the points held, so swapping the two would
    // turn 7 of 10 into 10 of 7.
    status.total_info = {maxPoints, points, 100000, jackpotTaken, 1};
    // The columns are track, number of levels, levels done, goal, count and cash prize. Levels
    // done is one behind the level being played, which is why a 2 in the Scratch row means level
    // 3.
    status.task_list = {
        {1, 5, 2, 20, 7, 3},    // Scratch: level 3 of 5 at 7 of 20
        {2, 5, 5, 20, 20, 10},  // Lotto: finished
        {3, 5, 0, 10, 12, 1},   // LuckySpin: counted past its goal
        {4, 5, 0, 0, 0, 1},     // Raffle: a goal of 0
    };
    return status;
}

class TaskListTest : public RouteServerFixture {
protected:
    TaskListTest() : RouteServerFixture({kTaskStatusApi, kTaskRewardApi}) {
        LocalStorage::SetRateDontShow(true);
    }

    // The answer has to be set before InitAsync sends its request. Waiting for the load to end
    // means a page opened afterwards finds the status in place.
    void LoadStatus(const TaskStatus& status) {
        Reply(kTaskStatusApi, Envelope(0, protocol::ToJson(status)));
        Await(TaskController::Instance()->InitAsync());
    }
    // The returned reference is good only while the page is open. A test that lets the page close
    // must look at m_Page afterwards.
    UITask& OpenList() {
        m_Page = engine::testing::RunToCompletion(game.host, UIManager::OpenUIAsync<UITask>());
        game.Step(2);
        return m_Page.Require();
    }
    static std::string TextOf(const engine::Handle<engine::Text>& text) { return text.Get()->GetText(); }

    engine::Handle<UITask> m_Page;
};

TEST_F(TaskListTest, TheSummaryReadsThePointsAsAPercentageUntilTheJackpotIsReached) {
    struct Case {
        int points;
        std::string percent;
        bool reached;
    };
    const Case cases[] = {{0, "0%", false}, {7, "70%", false}, {10, "Thanks for your challenging.", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        LoadStatus(ListStatus(c.points));
        UITask& page = OpenList();
        EXPECT_EQ(TextOf(page.textPercent), c.percent);
        EXPECT_EQ(TextOf(page.textNeedPoints), "Winner Needs :   10");
        EXPECT_EQ(TextOf(page.textPoints),
                  "Your Points :   <#FFB200>" + std::to_string(c.points) + "</color>");
        EXPECT_EQ(page.progressingGroup.Get()->ActiveSelf(), !c.reached);
        EXPECT_EQ(page.jackpotPreview.Get()->ActiveSelf(), !c.reached);
        EXPECT_EQ(page.finishedGroup.Get()->ActiveSelf(), c.reached);
        EXPECT_EQ(page.jackpotButton.Get()->Owner().ActiveSelf(), c.reached);
        // A full bar rests at x = 0 and an emptier one is shifted left by the missing share of its
        // width: 7 of 10 points gives -0.3 widths, 0 points a whole width.
        const engine::GameObject& bar = *page.progressBar.Get();
        EXPECT_FLOAT_EQ(bar.Transform().AnchoredPosition().x,
                        -(1.0f - c.points / 10.0f) * bar.Transform().SizeDelta().x);
        // The page goes away before the next case loads its status, so each case reads a page
        // opened for its own points.
        page.Close();
        game.Step(2);
    }
}

TEST_F(TaskListTest, EachTrackGetsARowWithItsCountsMarkersAndFinishedLook) {
    LoadStatus(ListStatus(3));
    UITask& page = OpenList();
    ASSERT_EQ(page.Rows().size(), 4u);
    TaskItem& scratch = *page.Rows()[0].Get();
    TaskItem& lotto = *page.Rows()[1].Get();
    TaskItem& spin = *page.Rows()[2].Get();
    TaskItem& raffle = *page.Rows()[3].Get();

    EXPECT_EQ(TextOf(scratch.textTitle), "Scratch");
    EXPECT_EQ(TextOf(scratch.textDescription), "scraped total");
    EXPECT_EQ(TextOf(scratch.textCash), "$3");
    EXPECT_EQ(TextOf(scratch.textCount), "7/20");
    EXPECT_FLOAT_EQ(scratch.Progress(), 0.35f);
    engine::GameObject& markers = *scratch.markerContainer.Get();
    // One marker per level: with 2 levels done, markers 0 and 1 show the finish mark and the other
    // three show their number. Labels count from one, so child 3 reads "4".
    ASSERT_EQ(markers.ChildCount(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        const bool done = i < 2;
        EXPECT_EQ(markers.Child(i).FindChild("FinishMark")->ActiveSelf(), done) << i;
        EXPECT_EQ(markers.Child(i).FindChild("TextLevel")->ActiveSelf(), !done) << i;
    }
    EXPECT_EQ(markers.Child(3).FindChild("TextLevel")->GetComponent<engine::Text>()->GetText(), "4");

    EXPECT_EQ(TextOf(spin.textTitle), "Lucky Spin");
    EXPECT_EQ(TextOf(spin.textDescription), "spined total");
    // The text keeps the raw count while the bar stops at full; 12 / 10 would otherwise give 1.2.
    EXPECT_EQ(TextOf(spin.textCount), "12/10");
    EXPECT_FLOAT_EQ(spin.Progress(), 1.0f);
    EXPECT_EQ(TextOf(raffle.textDescription), "used total");
    EXPECT_FLOAT_EQ(raffle.Progress(), 1.0f);  // no goal: nothing to divide by

    // The unfinished Scratch row is the baseline, so the 20 units a finished description moves up
    // are measured against the template's own position.
    const float scratchY = scratch.textDescription.Get()->Owner().Transform().AnchoredPosition().y;
    EXPECT_EQ(TextOf(lotto.textDescription), "Challenge Achieved!");
    EXPECT_FLOAT_EQ(lotto.textDescription.Get()->Owner().Transform().AnchoredPosition().y, scratchY + 20);
    EXPECT_FALSE(lotto.progressGroup.Get()->ActiveSelf());
    EXPECT_FALSE(lotto.textCash.Get()->Owner().ActiveSelf());
    EXPECT_TRUE(lotto.finishMark.Get()->ActiveSelf());
    EXPECT_FALSE(scratch.finishMark.Get()->ActiveSelf());
}

// No status is loaded here, so the texts must stay empty instead of reading "0%" or a count of
// zero.
TEST_F(TaskListTest, WithoutAStatusTheListShowsNoRowsAndNoNumbers) {
    UITask& page = OpenList();
    EXPECT_TRUE(page.Rows().empty());
    EXPECT_EQ(TextOf(page.textPercent), "");
    EXPECT_EQ(TextOf(page.textPoints), "");
}

TEST_F(TaskListTest, AGoButtonTakesThePlayerToItsGameAndClosesTheList) {
    // The main page has to accept input first, because the go button ends in a page change on it.
    ASSERT_TRUE(game.RunUntil([] { return UIManager::FindUI<UIMainPage>()->Interactable(); }, 300));
    LoadStatus(ListStatus(3));
    UITask& page = OpenList();
    // Row 1 is the finished Lotto track: its go button still works although its progress and cash
    // are hidden.
    game.Click(page.Rows()[1].Get()->goButton.Get()->Owner());
    game.Step(3);
    EXPECT_EQ(UIManager::FindUI<UIMainPage>()->CurrentPage(),
              UIManager::FindUI<UIMainPage>()->Page(E_MainUI::UILotto));
    EXPECT_EQ(m_Page.Get(), nullptr);
}

TEST_F(TaskListTest, TheTipBubbleOpensFromItsButtonAndAnyPressHidesIt) {
    LoadStatus(ListStatus(3));
    UITask& page = OpenList();
    EXPECT_FALSE(page.tipBubble.Get()->ActiveSelf());
    game.Click(page.tipButton.Get()->Owner());
    game.Step();
    EXPECT_TRUE(page.tipBubble.Get()->ActiveSelf());
    // The press lands on a text outside the bubble, which shows that hiding does not depend on the
    // tip button.
    game.Click(page.textPercent.Get()->Owner());
    game.Step();
    EXPECT_FALSE(page.tipBubble.Get()->ActiveSelf());
}

TEST_F(TaskListTest, AFailedJackpotClaimTellsThePlayerAndStaysClaimableAndASuccessfulOneEndsIt) {
    LoadStatus(ListStatus(10));
    UITask& page = OpenList();
    engine::Button& jackpot = *page.jackpotButton.Get();
    ASSERT_TRUE(jackpot.Interactable());
    // That is 330 frames, or 5.5 seconds at 60 frames a second, which ends half a second into the
    // growth.
    game.Step(5 * 60 + 30);  // the pulse waits five seconds, then grows
    EXPECT_GT(jackpot.Owner().Transform().LocalScale().x, 1.0f);

    // A non-zero code stands for a refused claim. The button must stay usable and the taken flag
    // must stay 0, or the player could not try again.
    Reply(kTaskRewardApi, Envelope(1056));
    game.Click(jackpot.Owner());
    ASSERT_TRUE(PumpUntil([] { return UIManager::FindUI<UITipsPopup>() != nullptr; }));
    EXPECT_TRUE(jackpot.Interactable());
    EXPECT_EQ(TaskController::Instance()->Status()->total_info.get_jackpot_reward, 0);
    UIManager::FindUI<UITipsPopup>()->Close();
    game.Step(40);

    TaskRewardResponse won;
    won.reward = 100000;
    won.current_coins = 100500;
    Reply(kTaskRewardApi, Envelope(0, protocol::ToJson(won)));
    std::vector<bool> blocking;
    // Subscribed after the refused claim, so the list holds the second claim alone. The
    // subscription has to stay in scope until the list is checked.
    auto watch = ServerManager::onRequest.Subscribe([&](bool block) { blocking.push_back(block); });
    game.Click(jackpot.Owner());
    ASSERT_TRUE(PumpUntil([] { return !PopupGone(); }));
    game.Step(2);
    EXPECT_EQ(blocking, std::vector<bool>{true});
    EXPECT_FLOAT_EQ(UIManager::FindUI<UIRewardPopup>()->m_rewardList.at(0).count, 100000);
    // The prepared status still carries 0 here, so the 1 comes from the successful claim and not
    // from a reload.
    EXPECT_EQ(TaskController::Instance()->Status()->total_info.get_jackpot_reward, 1);
    EXPECT_FALSE(jackpot.Interactable());
    EXPECT_FLOAT_EQ(jackpot.Owner().Transform().LocalScale().x, 1.0f);
    // The balance is the total sent in current_coins, not the reward by itself.
    EXPECT_EQ(PlayerData::Instance().Coin().Value(), 100500);
}

}  // namespace
}  // namespace tindra::testing
