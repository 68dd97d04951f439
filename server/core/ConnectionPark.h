#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "server/core/ConnectionStream.h"

namespace tindra::server {

/// Holds connections that wait for their next request on one thread (epoll), so an idle or
/// kept-alive connection never occupies a worker. A connection that becomes readable is handed to
/// `onReadable` (on the park's thread; it should queue the work); one still silent at its deadline
/// is closed.
class ConnectionPark {
public:
    using Clock = ConnectionStream::Clock;
    using OnReadable = std::function<void(std::shared_ptr<ConnectionStream>)>;

    explicit ConnectionPark(OnReadable onReadable);
    /// Closes every parked connection.
    ~ConnectionPark();
    ConnectionPark(const ConnectionPark&) = delete;
    ConnectionPark& operator=(const ConnectionPark&) = delete;

    /// Parks `connection` until it is readable or `deadline` passes. Any thread; after Stop() the
    /// connection is closed at once.
    void Park(std::shared_ptr<ConnectionStream> connection, Clock::time_point deadline);
    /// Ends the thread and closes every parked connection. Safe to call twice.
    void Stop();

private:
    struct Parked {
        std::shared_ptr<ConnectionStream> connection;
        Clock::time_point deadline;
    };

    void Run();
    /// Closes the parked connections whose deadline passed; the next deadline. Lock held.
    Clock::time_point CloseExpired(Clock::time_point now);

    OnReadable m_OnReadable;
    int m_Epoll = -1;
    int m_Wake = -1;
    std::mutex m_Mutex;
    bool m_Stopped = false;
    std::unordered_map<int, Parked> m_Parked;
    std::multimap<Clock::time_point, int> m_Deadlines;
    std::thread m_Thread;
};

}  // namespace tindra::server
