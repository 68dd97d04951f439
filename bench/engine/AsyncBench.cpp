/*
 * Measures what the coroutine and main-thread machinery costs when the work itself is only an
 * increment or an addition. One benchmark resumes waiting coroutines through the frame loop, one
 * awaits tasks that finish without suspending, and one hands callbacks from a second thread to the
 * main thread's queue.
 */
#include <atomic>
#include <benchmark/benchmark.h>
#include <thread>

#include "engine/async/Awaitables.h"
#include "engine/async/MainThread.h"
#include "engine/async/TaskScope.h"
#include "engine/core/FrameLoop.h"

namespace engine {
namespace {

// Never returns by itself; `resumes` is shared by all the coroutines of a benchmark and must
// outlive their last resume.
Task<void> WaitFramesForever(std::int64_t* resumes) {
    for (;;) {
        co_await NextFrame();
        ++*resumes;
    }
}

// One frame of the loop with `n` coroutines each waiting on the next frame.
void BM_FrameWithWaitingCoroutines(benchmark::State& state) {
    ManualClock clock;
    FrameLoop loop(clock);
    TaskScope scope;
    std::int64_t resumes = 0;
    for (int i = 0; i < state.range(0); ++i) Spawn(scope, WaitFramesForever(&resumes));
    for (auto _ : state) {
        clock.Advance(1.0 / 60.0);
        loop.RunFrame();
    }
    benchmark::DoNotOptimize(resumes);
    // Uses the resumes counted, not an assumed 1000 per frame.
    state.SetItemsProcessed(resumes);
}
BENCHMARK(BM_FrameWithWaitingCoroutines)->Arg(1000)->Unit(benchmark::kMicrosecond);

Task<int> Immediate(int value) {
    co_return value;
}
Task<void> AwaitImmediate(int count, std::int64_t* sum) {
    for (int i = 0; i < count; ++i) *sum += co_await Immediate(i);
}

void BM_SynchronousAwait(benchmark::State& state) {
    ManualClock clock;
    FrameLoop loop(clock);
    TaskScope scope;
    std::int64_t sum = 0;
    // No frame runs here, so the time is what Spawn does in place; a full run adds 0 to 999, or
    // 499,500, to the sum.
    for (auto _ : state) Spawn(scope, AwaitImmediate(1000, &sum));
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_SynchronousAwait);

// Posting from a background thread and draining on the main thread.
void BM_MainThreadPostThroughput(benchmark::State& state) {
    ManualClock clock;
    FrameLoop loop(clock);
    constexpr int kBatch = 10'000;
    std::int64_t ran = 0;
    for (auto _ : state) {
        std::thread producer([&ran] {
            for (int i = 0; i < kBatch; ++i) MainThread::Post([&ran] { ++ran; });
        });
        // Joining first means that all 10,000 callbacks are queued before the drain and that `ran`
        // needs no atomic. Starting and joining the thread are part of the measured time.
        producer.join();
        MainThread::Drain();
    }
    benchmark::DoNotOptimize(ran);
    state.SetItemsProcessed(ran);
}
BENCHMARK(BM_MainThreadPostThroughput)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
