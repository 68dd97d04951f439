#include "engine/async/MainThread.h"

#include <mutex>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> pending;
};

// Leaked on purpose: worker threads may still post while statics are destroyed at exit.
Queue& GetQueue() {
    static auto* queue = new Queue;
    return *queue;
}

}  // namespace

void MainThread::Post(std::function<void()> work) {
    auto& queue = GetQueue();
    std::lock_guard lock(queue.mutex);
    queue.pending.push_back(std::move(work));
}

std::size_t MainThread::Drain() {
    auto& queue = GetQueue();
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(queue.mutex);
        batch.swap(queue.pending);
    }
    for (auto& work : batch) {
        try {
            work();
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
    return batch.size();
}

void MainThread::Clear() {
    std::vector<std::function<void()>> dropped;
    {
        auto& queue = GetQueue();
        std::lock_guard lock(queue.mutex);
        dropped.swap(queue.pending);
    }
    // Destroyed outside the lock: a closure's captures may post again as they die.
}

bool MainThread::IsMainThread() {
    auto* loop = FrameLoop::Current();
    return loop != nullptr && loop->IsMainThread();
}

}  // namespace engine
