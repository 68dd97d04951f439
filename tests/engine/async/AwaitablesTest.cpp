/*
 * Tests of the coroutine tools: delays, predicates, task combinators, completion sources, posts to
 * the main thread, and timers. A HeadlessLoop stands in for the game's frame loop, and time moves
 * only when a test steps it, so frame numbers and clock values can be compared exactly. The common
 * rule is that waiting code resumes from the frame loop: an event such as a cancel or a result is
 * set first, and its effect shows after the next step.
 */
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/async/Awaitables.h"
#include "engine/async/MainThread.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/Timers.h"
#include "engine/async/WhenAll.h"
#include "engine/async/WhenAny.h"
#include "engine/core/Time.h"
#include "tests/support/HeadlessLoop.h"

namespace engine {
namespace {

using testing::HeadlessLoop;
using testing::RunToCompletion;

// Notes the wall-clock time of resumption. The pointer must stay valid until the task ends, so
// callers pass locals that they check after stepping.
Task<void> DelayThenMark(int ms, TimeKind kind, double* resumedAt, CancellationToken token = {}) {
    co_await Delay(ms, kind, token);
    *resumedAt = Time::RealtimeSinceStartup();
}

TEST(Delay, EachClockKindFollowsItsOwnTimeline) {
    HeadlessLoop host;
    TaskScope scope;
    // -1 means "not resumed yet", because the recorded time is never negative here.
    double scaled = -1, unscaled = -1, realtime = -1;
    Time::SetTimeScale(0.5);
    Spawn(scope, DelayThenMark(1000, TimeKind::Scaled, &scaled));
    Spawn(scope, DelayThenMark(1000, TimeKind::Unscaled, &unscaled));
    Spawn(scope, DelayThenMark(1000, TimeKind::Realtime, &realtime));
    constexpr double kStep = 0.125;  // exact in binary, so the clocks land on 1 s exactly
    host.Step(8, kStep);
    EXPECT_EQ(realtime, 1.0);
    EXPECT_LT(unscaled, 0) << "the first frame has no delta, so frame time lags the wall clock by one frame";
    // Ninth frame: eight deltas of 0.125 make 1 s of frame time, while the wall clock stands at 9
    // * 0.125 = 1.125.
    host.Step(1, kStep);
    EXPECT_EQ(unscaled, 1.125);
    EXPECT_LT(scaled, 0);
    host.Step(7, kStep);
    EXPECT_LT(scaled, 0) << "half speed: 1 s of game time takes 2 s";
    // Seventeenth frame: sixteen deltas at half speed give 16 * 0.125 * 0.5 = 1 s of game time, at
    // wall time 17 * 0.125 = 2.125.
    host.Step(1, kStep);
    EXPECT_EQ(scaled, 2.125);
}

TEST(Delay, AScaledDelayStandsStillAtTimeScaleZero) {
    HeadlessLoop host;
    TaskScope scope;
    double resumed = -1;
    host.Step();
    Spawn(scope, DelayThenMark(100, TimeKind::Scaled, &resumed));
    Time::SetTimeScale(0.0);
    // Ten seconds pass on the wall clock, a hundred times the delay, yet game time does not move.
    host.Step(100, 0.1);
    EXPECT_LT(resumed, 0);
    Time::SetTimeScale(1.0);
    host.Step(2, 0.1);
    EXPECT_GT(resumed, 0);
}

Task<std::string> DelayOrCancel(CancellationToken token) {
    try {
        co_await Delay(60'000, TimeKind::Realtime, token);
        co_return "elapsed";
    } catch (const OperationCanceledException&) {
        // Cancellation arrives as an exception at the co_await. The frame number in the text shows
        // when the task resumed.
        co_return "cancelled at " + std::to_string(Time::FrameCount());
    }
}

TEST(Delay, CancellingItsTokenEndsTheDelayInTheNextFramePass) {
    HeadlessLoop host;
    TaskScope scope;
    CancellationTokenSource source;
    std::string outcome;
    // Values are passed as parameters, not captured: parameters are copied into the coroutine's
    // frame, whereas captures would die with this temporary lambda while the task is still
    // suspended.
    Spawn(scope, [](CancellationToken token, std::string* out) -> Task<void> {
        *out = co_await DelayOrCancel(token);
    }(source.Token(), &outcome));
    host.Step(3);
    source.Cancel();
    EXPECT_TRUE(outcome.empty()) << "cancellation resumes from the frame loop, not inline";
    // Three frames have run, so this is frame 4, the number expected in the outcome.
    host.Step();
    EXPECT_EQ(outcome, "cancelled at 4");
    // An already cancelled token fails the await at once.
    EXPECT_EQ(RunToCompletion(host, DelayOrCancel(source.Token())), "cancelled at 4");
}

TEST(WaitUntil, TestsThePredicateOncePerFrameAndRethrowsItsFailure) {
    HeadlessLoop host;
    int calls = 0;
    int frameSeen = 0;
    auto waited = [](int* count, int* seen) -> Task<void> {
        co_await WaitUntil([count] { return ++*count >= 4; });
        *seen = static_cast<int>(Time::FrameCount());
    };
    RunToCompletion(host, waited(&calls, &frameSeen));
    // The first test runs at frame 0, before any step, and then one per frame, so the fourth call
    // falls in frame 3.
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(frameSeen, 3);
    auto failing = []() -> Task<void> {
        // The return type is written out because a body that only throws would be deduced as void,
        // which is not a predicate.
        co_await WaitUntil([]() -> bool { throw std::logic_error("bad predicate"); });
    };
    EXPECT_THROW(RunToCompletion(host, failing()), std::logic_error);
}

Task<int> AfterFrames(int frames, int value) {
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    co_return value;
}

// The exception is kept in the task and thrown again where the task is awaited, not in the frame
// loop.
Task<int> FailAfterFrames(int frames) {
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    throw std::runtime_error("branch failed");
}

TEST(WhenAll, RunsTasksConcurrentlyAndKeepsResultOrder) {
    HeadlessLoop host;
    std::vector<Task<int>> tasks;
    tasks.push_back(AfterFrames(3, 30));
    tasks.push_back(AfterFrames(0, 0));
    tasks.push_back(AfterFrames(1, 10));
    auto start = Time::FrameCount();
    // The tasks finish in the order 0, 10, 30, but the results keep the order in which the tasks
    // were passed.
    EXPECT_EQ(RunToCompletion(host, WhenAll(std::move(tasks))), (std::vector<int>{30, 0, 10}));
    EXPECT_LE(Time::FrameCount() - start, 4) << "the tasks ran side by side, not one after another";
    auto [a, b] = RunToCompletion(host, WhenAll(AfterFrames(2, 1), AfterFrames(1, 2)));
    // The factor makes order matter: 1 + 2 * 10 is 21, while swapped results would give 12.
    EXPECT_EQ(a + b * 10, 21);
}

TEST(WhenAll, WaitsForEveryTaskThenRethrowsTheFirstFailure) {
    HeadlessLoop host;
    bool slowFinished = false;
    auto slow = [](bool* done) -> Task<int> {
        co_await Delay(500);
        *done = true;
        co_return 1;
    };
    EXPECT_THROW(RunToCompletion(host, WhenAll(FailAfterFrames(1), slow(&slowFinished))), std::runtime_error);
    // The flag is set only after the delay, so the failure was held back until the other task had
    // ended.
    EXPECT_TRUE(slowFinished);
}

// Counts the bodies that have started and not yet been torn down. The destructor of leave runs on
// a normal return and also when a suspended coroutine is destroyed, so alive returns to 0 either
// way.
Task<int> Guarded(int frames, int value, int* alive) {
    ++*alive;
    struct Leave {
        int* alive;
        ~Leave() { --*alive; }
    } leave{alive};
    co_return co_await AfterFrames(frames, value);
}

TEST(WhenAny, TheFirstToEndWinsAndTheOthersAreCancelled) {
    HeadlessLoop host;
    int alive = 0;
    std::vector<Task<int>> tasks;
    tasks.push_back(Guarded(5, 5, &alive));
    tasks.push_back(Guarded(2, 2, &alive));
    tasks.push_back(Guarded(9, 9, &alive));
    auto result = RunToCompletion(host, WhenAny(std::move(tasks)));
    // Indexes count from 0, so the two-frame task is number 1.
    EXPECT_EQ(result.index, 1u);
    EXPECT_EQ(result.value, 2);
    EXPECT_EQ(alive, 0) << "losers were destroyed";
}

TEST(WhenAny, AFailingBranchMattersOnlyWhenItEndsFirst) {
    HeadlessLoop host;
    // The failing branch needs five frames and is dropped after one, so its exception is never
    // raised. This form returns only the winner's index.
    EXPECT_EQ(RunToCompletion(host, WhenAny(FailAfterFrames(5), AfterFrames(1, 7))), 1u);
    EXPECT_THROW(RunToCompletion(host, WhenAny(FailAfterFrames(1), AfterFrames(5, 7))), std::runtime_error);
    // A timeout pattern: the delay wins over a wait that never ends.
    auto never = []() -> Task<void> { co_await WaitUntil([] { return false; }); };
    // The first branch could never end by itself; the call returns because the delay ends the
    // race.
    EXPECT_EQ(RunToCompletion(host, WhenAny(never(), []() -> Task<void> { co_await Delay(100); }())), 1u);
}

TEST(TaskCompletionSource, ResumesEveryWaiterFromTheFrameLoop) {
    HeadlessLoop host;
    TaskScope scope;
    TaskCompletionSource<int> source;
    std::vector<int> seen;
    // The source is taken by value, yet the waiters see a result set on the original, so copies
    // share one state.
    auto wait = [](TaskCompletionSource<int> tcs, std::vector<int>* out) -> Task<void> {
        out->push_back(co_await tcs);
    };
    Spawn(scope, wait(source, &seen));
    Spawn(scope, wait(source, &seen));
    host.Step();
    source.SetResult(42);
    EXPECT_TRUE(seen.empty());
    // A result can be set only once: the second attempt reports false and the waiters still
    // receive 42.
    EXPECT_FALSE(source.TrySetResult(43));
    host.Step();
    EXPECT_EQ(seen, (std::vector<int>{42, 42}));
    RunToCompletion(host, wait(source, &seen));
    EXPECT_EQ(seen.size(), 3u) << "awaiting a completed source does not suspend";
}

// Each thread posts its own rising numbers. The posted callbacks, not the threads, fill the lists,
// and they run while the main thread steps the loop, so the lists need no lock. Order is checked
// within each thread only.
TEST(MainThread, PostsFromFourThreadsAreAllRunInOrderPerThread) {
    HeadlessLoop host;
    constexpr int kThreads = 4, kPosts = 10'000;
    std::vector<std::vector<int>> received(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &received] {
            for (int i = 0; i < kPosts; ++i)
                MainThread::Post([t, i, &received] { received[t].push_back(i); });
        });
    }
    // Drain while the producers run, then once more after they stop.
    for (int frame = 0; frame < 50; ++frame) host.Step();
    // Joining comes before any ASSERT, which would return early and destroy threads that are still
    // joinable, ending the process. It also means that all posts are queued before the last step.
    for (auto& thread : threads) thread.join();
    host.Step();
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(received[t].size(), static_cast<std::size_t>(kPosts)) << "thread " << t;
        for (int i = 0; i < kPosts; ++i) ASSERT_EQ(received[t][i], i);
    }
}

TEST(Timers, OneShotAndIntervalFireOnTheMainThreadUntilDisposed) {
    HeadlessLoop host;
    int once = 0, ticks = 0;
    // The callbacks hold references to the counters, so the counters are declared first and
    // outlive the timer handles.
    auto single = Timers::Once(0.5, [&] { ++once; });
    auto interval = Timers::Interval(1.0, [&] { ++ticks; });
    host.Step(23, 0.125);  // 2.875 s
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(single.IsActive());
    single.Dispose();  // harmless after firing
    EXPECT_EQ(ticks, 2);
    // The 24th step brings the clock to 3.0 s, which is the third tick.
    host.Step(1, 0.125);
    EXPECT_EQ(ticks, 3);
    interval.Dispose();
    // Two more seconds would have given two more ticks.
    host.Step(16, 0.125);
    EXPECT_EQ(ticks, 3);
    {
        // The handle owns the timer: it dies at the closing brace, before any frame has run.
        auto scoped = Timers::Once(0.1, [&] { ++once; });
    }
    host.Step(5, 0.125);
    EXPECT_EQ(once, 1) << "a timer whose handle died never fires";
}

}  // namespace
}  // namespace engine
