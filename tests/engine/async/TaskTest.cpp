/*
 * Checks coroutine tasks driven by a headless frame loop: when their bodies start, in which order
 * and frame they resume, how a result or an exception reaches the awaiter, and how a scope cancels
 * them. The coroutines write into vectors, counters or flags owned by the test body, which steps
 * the loop and compares what was written. A task goes either through RunToCompletion, which yields
 * its value or rethrows, or through Spawn into a TaskScope, whose ActiveCount tells whether it is
 * still live.
 */
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/Awaitables.h"
#include "engine/async/TaskScope.h"
#include "tests/support/HeadlessLoop.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

using testing::HeadlessLoop;
using testing::RunToCompletion;

// Takes the name by value so that the coroutine frame owns it: the body runs later than the call,
// when a reference to the caller's temporary would dangle.
Task<int> Record(std::vector<std::string>* steps, std::string name, int value) {
    steps->push_back(name);
    co_return value;
}

TEST(Task, DoesNotStartUntilAwaitedOrSpawned) {
    HeadlessLoop host;
    std::vector<std::string> steps;
    auto task = Record(&steps, "ran", 1);
    // Three frames pass while the task is merely held, so a body that started by itself would show
    // in steps.
    host.Step(3);
    EXPECT_TRUE(steps.empty());
    EXPECT_FALSE(task.IsDone());
    EXPECT_EQ(RunToCompletion(host, std::move(task)), 1);
    EXPECT_EQ(steps, std::vector<std::string>{"ran"});
}

Task<void> StepsAroundAFrame(std::vector<std::string>* steps) {
    steps->push_back("before");
    co_await NextFrame();
    steps->push_back("after");
}

TEST(Task, SpawnedTaskRunsToItsFirstSuspensionAtOnce) {
    HeadlessLoop host;
    TaskScope scope;
    std::vector<std::string> steps;
    Spawn(scope, StepsAroundAFrame(&steps));
    // No frame has been stepped yet, so "before" can only have been written inside Spawn.
    EXPECT_EQ(steps, std::vector<std::string>{"before"});
    EXPECT_EQ(scope.ActiveCount(), 1u);
    host.Step();
    EXPECT_EQ(steps, (std::vector<std::string>{"before", "after"}));
    EXPECT_EQ(scope.ActiveCount(), 0u);
}

Task<int> Immediate(int value) {
    co_return value;
}

Task<long long> SumOfSynchronousAwaits(int count) {
    long long sum = 0;
    for (int i = 0; i < count; ++i) sum += co_await Immediate(i);
    co_return sum;
}

// Stack safety does not rely on symmetric transfer being a tail call (it is not at -O0 or under ASan).
TEST(Task, AMillionSynchronouslyCompletingAwaitsInOneLoopDoNotGrowTheStack) {
    HeadlessLoop host;
    constexpr int kCount = 1'000'000;
    // The cast widens before the multiplication: 1,000,000 * 999,999 / 2 is 499,999,500,000, and
    // the product would overflow a 32-bit int.
    EXPECT_EQ(RunToCompletion(host, SumOfSynchronousAwaits(kCount)),
              static_cast<long long>(kCount) * (kCount - 1) / 2);
}

Task<void> Waiter(std::vector<int>* order, int id, int frames) {
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    order->push_back(id);
}

TEST(Task, CoroutinesResumeInTheOrderTheyWaitedWithinAFrame) {
    HeadlessLoop host;
    TaskScope scope;
    std::vector<int> order;
    // Ids 2 and 4 wait one frame, 1 and 3 wait two. Within each frame the order must follow the
    // order of waiting, not the number of frames asked for.
    Spawn(scope, Waiter(&order, 1, 2));
    Spawn(scope, Waiter(&order, 2, 1));
    Spawn(scope, Waiter(&order, 3, 2));
    Spawn(scope, Waiter(&order, 4, 1));
    host.Step();
    EXPECT_EQ(order, (std::vector<int>{2, 4}));
    host.Step();
    EXPECT_EQ(order, (std::vector<int>{2, 4, 1, 3}));
}

Task<void> FrameCounter(int* frames) {
    for (;;) {
        co_await NextFrame();
        ++*frames;
    }
}

TEST(Task, AWaitStartedDuringAFramePassResumesOnlyInTheNextFrame) {
    HeadlessLoop host;
    TaskScope scope;
    int frames = 0;
    Spawn(scope, FrameCounter(&frames));
    host.Step(5);
    // One count per step: were a new wait served in the pass that started it, this endless loop
    // would keep that pass from finishing.
    EXPECT_EQ(frames, 5);
}

Task<int> Thrower() {
    // Waiting a frame first makes the throw happen on a resume from the loop, when the awaiting
    // coroutines are already suspended.
    co_await NextFrame();
    throw std::runtime_error("deep failure");
}
Task<int> Middle() {
    co_return co_await Thrower() + 1;
}
Task<int> Outer() {
    co_return co_await Middle() + 1;
}

TEST(Task, AnExceptionTravelsThroughThreeAwaits) {
    HeadlessLoop host;
    EXPECT_THROW(
        {
            try {
                RunToCompletion(host, Outer());
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "deep failure");
                // The inner catch checks the text and then rethrows, because EXPECT_THROW has to
                // see the exception leave the block.
                throw;
            }
        },
        std::runtime_error);
}

TEST(Task, AnEscapingErrorIsLoggedAndCancellationIsNot) {
    HeadlessLoop host;
    testing::LogCapture log;
    TaskScope scope;
    Spawn(scope, Outer());
    // The unreachable co_return makes this lambda a coroutine. Without it the exception would be
    // thrown by the call itself, before Spawn had a task. The lambda captures nothing, so the task
    // does not depend on the closure, which dies with the statement.
    Spawn(scope, []() -> Task<void> {
        throw OperationCanceledException("stopped");
        co_return;
    }());
    host.Step(2);
    EXPECT_EQ(log.Count(LogType::Exception, "deep failure"), 1);
    EXPECT_EQ(log.Count(LogType::Exception, "stopped"), 0);
    EXPECT_EQ(scope.ActiveCount(), 0u);
}

// Counts live instances in a counter outside the coroutine, so a test can see when the coroutine's
// locals are destroyed.
struct Tracked {
    int* alive;
    explicit Tracked(int* counter) : alive(counter) { ++*alive; }
    ~Tracked() { --*alive; }
};

Task<void> LongWait(int* alive, bool* resumed) {
    Tracked local(alive);
    co_await Delay(10'000);
    *resumed = true;
}

TEST(TaskScope, CancellingEndsSuspendedTasksWithoutResumingThem) {
    HeadlessLoop host;
    int alive = 0;
    bool resumed = false;
    {
        TaskScope scope;
        Spawn(scope, LongWait(&alive, &resumed));
        Spawn(scope, LongWait(&alive, &resumed));
        EXPECT_EQ(alive, 2);
        scope.Cancel();
        // The locals are already gone when Cancel returns; no step of the loop is needed to clean
        // them up.
        EXPECT_EQ(alive, 0);
        EXPECT_EQ(scope.ActiveCount(), 0u);
        Spawn(scope, LongWait(&alive, &resumed));
        EXPECT_EQ(alive, 0) << "a cancelled scope starts nothing";
    }
    // One large time step gives a left-over delay the chance to fire before the flag is checked.
    host.Step(1, 20.0);
    EXPECT_FALSE(resumed);
}

Task<void> CancelOwnScope(TaskScope* scope, std::vector<std::string>* steps) {
    steps->push_back("cancel");
    // The coroutine is running while it cancels its scope, so its frame has to survive this call;
    // the end comes at the co_await below.
    scope->Cancel();
    steps->push_back("still running until it suspends");
    co_await NextFrame();
    steps->push_back("never");
}

TEST(TaskScope, ATaskThatCancelsItsOwnScopeEndsAtItsNextSuspension) {
    HeadlessLoop host;
    TaskScope scope;
    std::vector<std::string> steps;
    Spawn(scope, CancelOwnScope(&scope, &steps));
    host.Step(2);
    EXPECT_EQ(steps, (std::vector<std::string>{"cancel", "still running until it suspends"}));
    EXPECT_EQ(scope.ActiveCount(), 0u);
}

}  // namespace
}  // namespace engine
