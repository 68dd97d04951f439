#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <queue>
#include <thread>
#include <vector>

namespace tindra {

/// The simulated SDK's own thread: runs posted jobs after their real-time delay, in due order (posting
/// order among equal due times). Started on construction; the destructor drops pending jobs and joins.
/// Post from any thread; jobs run on the worker only and must not touch the scene.
class SimulatedWorker {
public:
    SimulatedWorker();
    ~SimulatedWorker();
    SimulatedWorker(const SimulatedWorker&) = delete;
    SimulatedWorker& operator=(const SimulatedWorker&) = delete;

    /// Runs `job` on the worker `delaySeconds` from now (at once for zero or less). Ignored after Stop.
    void Post(double delaySeconds, std::function<void()> job);
    /// Drops pending jobs, waits for a running one and ends the thread. Not from a job. Idempotent.
    void Stop();
    /// True when called on the worker thread.
    bool IsWorkerThread() const { return std::this_thread::get_id() == m_Thread.get_id(); }

private:
    using Clock = std::chrono::steady_clock;
    struct Job {
        Clock::time_point due;
        std::uint64_t order;
        std::function<void()> run;
    };
    struct Later {
        bool operator()(const Job& a, const Job& b) const {
            return a.due != b.due ? a.due > b.due : a.order > b.order;
        }
    };

    void Run();

    std::mutex m_Lock;
    std::condition_variable m_Wake;
    std::priority_queue<Job, std::vector<Job>, Later> m_Jobs;
    std::uint64_t m_NextOrder = 0;
    bool m_Stopping = false;
    std::thread m_Thread;
};

}  // namespace tindra
