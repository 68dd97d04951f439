#pragma once

#include <cstddef>
#include <functional>

namespace engine {

/// The queue through which background threads hand work to the main thread.
class MainThread {
public:
    /// Queues a closure to run on the main thread at the next frame's drain, in posting order. Thread-safe;
    /// never blocks on the main thread. Closures posted while no frame loop runs wait for the next one, and
    /// a frame loop drops unrun closures when it is destroyed.
    static void Post(std::function<void()> work);

    /// Runs every closure posted before the call. Closures posted meanwhile run at the next drain. The frame
    /// loop calls this once per frame.
    static std::size_t Drain();

    /// Drops every queued closure without running it.
    static void Clear();

    /// True on the thread of the live frame loop.
    static bool IsMainThread();
};

}  // namespace engine
