/*
 * Checks how TaskController takes the task status from the server and counts plays into its
 * tracks. A test sets the next answer with Serve, runs a controller call to its end, and then
 * compares the held status or a track's count. An answer replaces the status as a whole or leaves
 * it untouched, and plays change only the held copy between answers.
 */
#include <gtest/gtest.h>
#include <vector>

#include "client/core/GlobalEvents.h"
#include "client/net/ServerManager.h"
#include "client/tasks/TaskController.h"
#include "engine/async/Cancellation.h"
#include "protocol/JsonRecord.h"
#include "tests/client/net/GameServerFixture.h"

namespace tindra {
namespace {

using testing::Envelope;
using testing::ReceivedPost;
using testing::ServerReply;

// Lucky points 2 of 10; Scratch at 3 plays on level 1 of 5, Lotto finished (3 of 3), no LuckySpin track,
// Raffle at 0 plays.
TaskStatus SampleStatus(int luckyPoints = 2) {
    TaskStatus status;
    status.total_info.max_level = 10;
    status.total_info.current_level = luckyPoints;
    // The fields go by position: second and third are the highest and the current level, and the
    // fifth is current_count, which Count returns. That is 3 for Scratch, 10 for Lotto and 0 for
    // Raffle.
    status.task_list = {
        {static_cast<int32_t>(E_TaskType::Scratch), 5, 1, 10, 3, 2},
        {static_cast<int32_t>(E_TaskType::Lotto), 3, 3, 10, 10, 2},
        {static_cast<int32_t>(E_TaskType::Raffle), 5, 0, 4, 0, 1},
    };
    return status;
}

class TaskControllerTest : public testing::GameServerFixture {
protected:
    TaskController& Controller() { return *TaskController::Instance(); }

    void Serve(const ServerReply& reply) {
        // The handler keeps its own copy of the reply, as it runs later, when the request arrives.
        Answer([reply](const ReceivedPost&) { return reply; });
    }
    void Serve(const TaskStatus& status) { Serve(Envelope(0, protocol::ToJson(status))); }

    int Count(E_TaskType type) {
        const TaskInfo* info = Controller().GetTaskInfo(type);
        // A missing track gives -1, because 0 is a real count that Raffle has in the sample.
        return info ? info->current_count : -1;
    }
};

TEST_F(TaskControllerTest, TheStatusIsReplacedOnCodeZeroAndKeptOnAnotherCode) {
    std::vector<bool> blocking;
    auto subscription = ServerManager::onRequest.Subscribe([&](bool block) { blocking.push_back(block); });
    EXPECT_FALSE(Controller().Status().has_value());
    Serve(SampleStatus());
    Run(Controller().InitAsync());
    ASSERT_TRUE(Controller().Status().has_value());
    EXPECT_EQ(*Controller().Status(), SampleStatus());
    EXPECT_EQ(Received().at(0).path, "/v1/task/status");
    EXPECT_EQ(Received().at(0).Names(), (std::vector<std::string>{"t", "version_code", "test", "digest"}));

    struct Case {
        const char* what;
        ServerReply reply;
        TaskStatus expected;
    };
    // The order matters. Both answers carry the same new status, so the first shows that code 5
    // alone keeps the old one, and the second that code 0 replaces it.
    const Case cases[] = {
        {"code 5", Envelope(5, protocol::ToJson(SampleStatus(7))), SampleStatus()},
        {"code 0 with a new status", Envelope(0, protocol::ToJson(SampleStatus(7))), SampleStatus(7)},
    };
    for (const Case& step : cases) {
        SCOPED_TRACE(step.what);
        Serve(step.reply);
        Run(Controller().RequestTaskStatus(true));
        ASSERT_TRUE(Controller().Status().has_value());
        EXPECT_EQ(*Controller().Status(), step.expected);
    }
    // One event for each request: false from InitAsync, then true for each of the two calls that
    // asked to block.
    EXPECT_EQ(blocking, (std::vector<bool>{false, true, true}));
}

TEST_F(TaskControllerTest, ACutGarbledOrEmptyAnswerFailsTheRequestKeepsTheStatusAndTheRetrySucceeds) {
    Serve(SampleStatus());
    Run(Controller().InitAsync());
    const std::string whole = Envelope(0, protocol::ToJson(SampleStatus(7))).body;
    // The second case drops size % 4 + 8 characters from the front, which leaves a multiple of
    // four: of 203 characters, 11 go and 192 stay. The length alone therefore does not give the
    // damage away. In the garbled case, the percent signs are outside the Base64 alphabet.
    const std::pair<const char*, ServerReply> cases[] = {
        {"cut", ServerReply{200, whole.substr(0, whole.size() / 2)}},
        {"cut at a whole Base64 group", ServerReply{200, whole.substr(whole.size() % 4 + 8)}},
        {"garbled", ServerReply{200, "%%" + whole.substr(2)}},
        {"empty", ServerReply{200, ""}},
        {"code 0 without data", Envelope({{"code", 0}, {"t", 1}, {"msg", ""}})},
    };
    for (const auto& [what, reply] : cases) {
        SCOPED_TRACE(what);
        Serve(reply);
        // The failure reaches the caller as a cancellation, so code awaiting the request does not
        // go on as if a status had arrived.
        EXPECT_THROW(Run(Controller().RequestTaskStatus(true)), engine::OperationCanceledException);
        EXPECT_EQ(*Controller().Status(), SampleStatus()) << "nothing of the bad answer is kept";
        Serve(SampleStatus(7));
        Run(Controller().RequestTaskStatus(true));
        EXPECT_EQ(*Controller().Status(), SampleStatus(7));
        // Puts the first status back, so the next case can again tell a kept status, at 2 points,
        // from a replaced one at 7.
        Serve(SampleStatus());
        Run(Controller().RequestTaskStatus(true));
    }
}

TEST_F(TaskControllerTest, PlaysCountOnlyIntoAnUnfinishedTrackWhileTheLuckyPointsAreBelowTheMaximum) {
    Controller().AddTaskProgress(E_TaskType::Scratch, 1);  // no status yet: ignored
    EXPECT_EQ(Controller().GetTaskInfo(E_TaskType::Scratch), nullptr);

    struct Case {
        const char* what;
        int luckyPoints;
        E_TaskType type;
        int before;
        int after;
    };
    // Two plays are added in each case, and only the first counts them, 3 + 2 = 5. The last case
    // has 11 points of 10, so the limit has to be a comparison and not a test for equality.
    const Case cases[] = {
        {"unfinished track", 2, E_TaskType::Scratch, 3, 5},
        {"finished track", 2, E_TaskType::Lotto, 10, 10},
        {"missing track", 2, E_TaskType::LuckySpin, -1, -1},
        {"lucky points at the maximum", 10, E_TaskType::Scratch, 3, 3},
        {"lucky points above the maximum", 11, E_TaskType::Raffle, 0, 0},
    };
    for (const Case& play : cases) {
        SCOPED_TRACE(play.what);
        Serve(SampleStatus(play.luckyPoints));
        // A fresh status for each case keeps plays counted in one from carrying over into the
        // next.
        Run(Controller().RequestTaskStatus(false));
        EXPECT_EQ(Count(play.type), play.before);
        Controller().AddTaskProgress(play.type, 2);
        EXPECT_EQ(Count(play.type), play.after);
    }
}

TEST_F(TaskControllerTest, TheGamesPlayEventsCountIntoTheirTracks) {
    TaskStatus status = SampleStatus();
    // The sample has no LuckySpin track, and plays for a missing track are dropped, so one is
    // added at 0.
    status.task_list.push_back({static_cast<int32_t>(E_TaskType::LuckySpin), 5, 0, 10, 0, 1});
    Serve(status);
    // The status has to be in place before the events are raised, as plays without one are
    // ignored.
    Run(Controller().InitAsync());

    GlobalEvents::OnScratchFinished.Raise();
    GlobalEvents::OnLottoChoosed.Raise();
    GlobalEvents::OnSpinFinished.Raise(1);
    GlobalEvents::OnBuyRaffle.Raise(3);
    GlobalEvents::OnBuyRaffle.Raise(2);
    // Scratch goes from 3 to 4 with one event. The raffle event carries its amount, so the two
    // purchases give 0 + 3 + 2 = 5.
    EXPECT_EQ(Count(E_TaskType::Scratch), 4);
    EXPECT_EQ(Count(E_TaskType::Lotto), 10) << "finished";
    EXPECT_EQ(Count(E_TaskType::LuckySpin), 1);
    EXPECT_EQ(Count(E_TaskType::Raffle), 5);
}

}  // namespace
}  // namespace tindra
