#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "server/core/ConnectionStream.h"

namespace tindra::server {

/// Holds connections that wait for their next request, so an idle or kept-alive connection never
/// occupies a worker. The workers themselves wait on the park (one epoll set, one-shot events): the
/// worker woken by a readable connection serves it on its own thread, with no hand-over to another
/// thread in between. One more thread closes the connections still silent at their deadline; a readable
/// one waits for a free worker however long that takes.
class ConnectionPark {
public:
    using Clock = ConnectionStream::Clock;
    /// Serves a readable connection on the worker that took it; it may Park the connection again.
    using OnReadable = std::function<void(std::shared_ptr<ConnectionStream>)>;

    ConnectionPark(int workers, OnReadable onReadable);
    /// Stops (see Stop).
    ~ConnectionPark();
    ConnectionPark(const ConnectionPark&) = delete;
    ConnectionPark& operator=(const ConnectionPark&) = delete;

    /// Parks `connection` until it is readable or `deadline` passes. Any thread; after Stop() the
    /// connection is closed at once.
    void Park(std::shared_ptr<ConnectionStream> connection, Clock::time_point deadline);
    /// Closes every parked connection, lets the workers finish the requests in hand and joins them. Safe
    /// to call twice.
    void Stop();

private:
    struct Parked {
        std::shared_ptr<ConnectionStream> connection;
        Clock::time_point deadline;
        std::uint32_t parking = 0;
    };

    void Work();
    void Reap();
    /// Takes out the parked connections whose deadline passed (into `expired`, to be closed without the
    /// lock); the next deadline of those left. Lock held.
    Clock::time_point CloseExpired(Clock::time_point now,
                                   std::vector<std::shared_ptr<ConnectionStream>>& expired);
    /// The connection parked on `socket` by `parking`, taken out; null when it is not (any more). Lock held.
    std::shared_ptr<ConnectionStream> Take(int socket, std::uint32_t parking);

    OnReadable m_OnReadable;
    int m_Epoll = -1;
    int m_Stop = -1;  // an eventfd: readable once stopping, and left so, which wakes every worker
    std::mutex m_Mutex;
    std::condition_variable m_DeadlineChanged;
    Clock::time_point m_ReaperWakes = Clock::time_point::max();
    bool m_Stopped = false;
    std::uint32_t m_Parkings = 0;
    std::vector<Parked> m_Parked;  // by socket number
    std::size_t m_ParkedCount = 0;
    std::vector<std::thread> m_Workers;
    std::thread m_Reaper;
};

}  // namespace tindra::server
