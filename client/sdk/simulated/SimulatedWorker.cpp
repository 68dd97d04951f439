/*
 * Runs delayed jobs one at a time on a single thread. Post queues a job under the lock and wakes
 * the loop, which sleeps until the earliest job is due; Stop sets the flag the loop checks,
 * empties the queue and joins.
 */
#include "client/sdk/simulated/SimulatedWorker.h"

#include <exception>

#include "engine/core/Log.h"

namespace tindra {

SimulatedWorker::SimulatedWorker() : m_Thread([this] { Run(); }) {}

SimulatedWorker::~SimulatedWorker() {
    Stop();
}

void SimulatedWorker::Post(double delaySeconds, std::function<void()> job) {
    auto delay = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(delaySeconds > 0 ? delaySeconds : 0));
    {
        std::lock_guard lock(m_Lock);
        if (m_Stopping) return;
        m_Jobs.push(Job{Clock::now() + delay, m_NextOrder++, std::move(job)});
    }
    m_Wake.notify_one();
}

void SimulatedWorker::Stop() {
    {
        std::lock_guard lock(m_Lock);
        m_Stopping = true;
        m_Jobs = {};
    }
    m_Wake.notify_one();
    if (m_Thread.joinable()) m_Thread.join();
}

void SimulatedWorker::Run() {
    std::unique_lock lock(m_Lock);
    while (!m_Stopping) {
        if (m_Jobs.empty()) {
            m_Wake.wait(lock);
            continue;
        }
        const Clock::time_point due = m_Jobs.top().due;  // a copy: a push may move the queue's storage
        if (Clock::now() < due) {
            // An earlier job or Stop can end the wait early, so the loop looks at the queue
            // afresh.
            m_Wake.wait_until(lock, due);
            continue;
        }
        // The queue gives only const access to its top; moving the callable leaves due and order,
        // which pop compares, intact.
        std::function<void()> job = std::move(const_cast<Job&>(m_Jobs.top()).run);
        m_Jobs.pop();
        // Released so the job itself can call Post.
        lock.unlock();
        try {
            job();
        } catch (const std::exception& error) {
            engine::Debug::LogError(std::string("simulated SDK job failed: ") + error.what());
        }
        lock.lock();
    }
}

}  // namespace tindra
