#include "server/core/ConnectionPark.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <stdexcept>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace tindra::server {
namespace {

constexpr std::uint64_t kStopEvent = ~std::uint64_t{0};

// An event names the socket and the parking it was armed for, so a worker that took an event just as the
// connection expired and its socket number went to a new connection does not serve the new one.
std::uint64_t EventData(int socket, std::uint32_t parking) {
    return std::uint64_t{parking} << 32 | static_cast<std::uint32_t>(socket);
}

}  // namespace

ConnectionPark::ConnectionPark(int workers, OnReadable onReadable) : m_OnReadable(std::move(onReadable)) {
    m_Epoll = ::epoll_create1(EPOLL_CLOEXEC);
    m_Stop = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (m_Epoll < 0 || m_Stop < 0) {
        if (m_Epoll >= 0) ::close(m_Epoll);
        if (m_Stop >= 0) ::close(m_Stop);
        throw std::runtime_error("cannot create the connection poller");
    }
    epoll_event stop{};
    stop.events = EPOLLIN;
    stop.data.u64 = kStopEvent;
    ::epoll_ctl(m_Epoll, EPOLL_CTL_ADD, m_Stop, &stop);
    for (int i = 0; i < std::max(workers, 1); ++i) m_Workers.emplace_back([this] { Work(); });
    m_Reaper = std::thread([this] { Reap(); });
}

ConnectionPark::~ConnectionPark() {
    Stop();
    ::close(m_Epoll);
    ::close(m_Stop);
}

void ConnectionPark::Park(std::shared_ptr<ConnectionStream> connection, Clock::time_point deadline) {
    std::lock_guard lock(m_Mutex);
    if (m_Stopped) return;  // the connection closes as it goes out of scope
    const int socket = connection->socket();
    const std::uint32_t parking = ++m_Parkings;
    // Armed for one event: the worker that takes it owns the connection until it parks it again.
    epoll_event event{};
    event.events = EPOLLIN | EPOLLRDHUP | EPOLLONESHOT;
    event.data.u64 = EventData(socket, parking);
    m_Parked[socket] = Parked{std::move(connection), deadline, parking};
    // A socket parked before is still in the set (disarmed); a closed one left it by itself.
    if (::epoll_ctl(m_Epoll, EPOLL_CTL_MOD, socket, &event) != 0 &&
        (errno != ENOENT || ::epoll_ctl(m_Epoll, EPOLL_CTL_ADD, socket, &event) != 0)) {
        m_Parked.erase(socket);
        return;
    }
    m_Deadlines.emplace(deadline, socket);
    if (deadline < m_ReaperWakes) {
        m_ReaperWakes = deadline;
        m_DeadlineChanged.notify_one();
    }
}

void ConnectionPark::Stop() {
    std::unordered_map<int, Parked> parked;
    {
        std::lock_guard lock(m_Mutex);
        if (m_Stopped) return;
        m_Stopped = true;
        parked.swap(m_Parked);
        m_Deadlines.clear();
        std::uint64_t one = 1;
        [[maybe_unused]] auto written = ::write(m_Stop, &one, sizeof(one));
    }
    m_DeadlineChanged.notify_one();
    parked.clear();
    for (std::thread& worker : m_Workers) worker.join();
    m_Reaper.join();
}

void ConnectionPark::Work() {
    while (true) {
        epoll_event event{};
        const int ready = ::epoll_wait(m_Epoll, &event, 1, -1);
        if (ready < 0 && errno != EINTR) return;
        if (ready <= 0) continue;
        if (event.data.u64 == kStopEvent) {
            // Passed on, in case the kernel woke only this waiter.
            std::uint64_t one = 1;
            [[maybe_unused]] auto written = ::write(m_Stop, &one, sizeof(one));
            return;
        }
        const int socket = static_cast<int>(event.data.u64 & 0xffffffffu);
        std::shared_ptr<ConnectionStream> connection;
        {
            std::lock_guard lock(m_Mutex);
            auto found = m_Parked.find(socket);
            if (found == m_Parked.end() || EventData(socket, found->second.parking) != event.data.u64)
                continue;
            connection = std::move(found->second.connection);
            m_Parked.erase(found);
        }
        // A peer that closed is readable too: serving reads its end and drops it.
        m_OnReadable(std::move(connection));
    }
}

void ConnectionPark::Reap() {
    std::unique_lock lock(m_Mutex);
    while (!m_Stopped) {
        std::vector<std::shared_ptr<ConnectionStream>> expired;
        m_ReaperWakes = CloseExpired(Clock::now(), expired);
        // Closed without the lock: ending a TLS session writes to the peer.
        lock.unlock();
        expired.clear();
        lock.lock();
        if (m_Stopped) return;
        if (m_ReaperWakes == Clock::time_point::max())
            m_DeadlineChanged.wait(lock);
        else
            m_DeadlineChanged.wait_until(lock, m_ReaperWakes);
    }
}

ConnectionPark::Clock::time_point ConnectionPark::CloseExpired(
    Clock::time_point now, std::vector<std::shared_ptr<ConnectionStream>>& expired) {
    while (!m_Deadlines.empty() && m_Deadlines.begin()->first <= now) {
        const int socket = m_Deadlines.begin()->second;
        m_Deadlines.erase(m_Deadlines.begin());
        auto parked = m_Parked.find(socket);
        if (parked == m_Parked.end() || parked->second.deadline > now) continue;
        // Readable is not silent: it waits for a free worker, which answers it (408 when it is late).
        pollfd descriptor{socket, POLLIN, 0};
        if (::poll(&descriptor, 1, 0) > 0) continue;
        ::epoll_ctl(m_Epoll, EPOLL_CTL_DEL, socket, nullptr);
        expired.push_back(std::move(parked->second.connection));
        m_Parked.erase(parked);
    }
    return m_Deadlines.empty() ? Clock::time_point::max() : m_Deadlines.begin()->first;
}

}  // namespace tindra::server
