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
// How late a silent connection may be closed after its deadline.
constexpr std::chrono::milliseconds kReapGranule{20};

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
    // Held until the socket is armed, so it cannot close (and its number go to another) meanwhile.
    const std::shared_ptr<ConnectionStream> held = connection;
    const int socket = connection->socket();
    std::uint32_t parking = 0;
    {
        std::lock_guard lock(m_Mutex);
        if (m_Stopped) return;  // the connection closes as it goes out of scope
        parking = ++m_Parkings != 0 ? m_Parkings : ++m_Parkings;  // 0 marks an empty place
        if (static_cast<std::size_t>(socket) >= m_Parked.size()) m_Parked.resize(socket + 64);
        m_Parked[socket] = Parked{std::move(connection), deadline, parking};
        ++m_ParkedCount;
        if (deadline < m_ReaperWakes) {
            m_ReaperWakes = deadline;
            m_DeadlineChanged.notify_one();
        }
    }
    // Armed for one event: the worker that takes it owns the connection until it parks it again. A socket
    // parked before is still in the set (disarmed); a closed one left it by itself.
    epoll_event event{};
    event.events = EPOLLIN | EPOLLRDHUP | EPOLLONESHOT;
    event.data.u64 = EventData(socket, parking);
    if (::epoll_ctl(m_Epoll, EPOLL_CTL_MOD, socket, &event) == 0) return;
    if (errno == ENOENT && ::epoll_ctl(m_Epoll, EPOLL_CTL_ADD, socket, &event) == 0) return;
    std::lock_guard lock(m_Mutex);
    Take(socket, parking);
}

void ConnectionPark::Stop() {
    std::vector<Parked> parked;
    {
        std::lock_guard lock(m_Mutex);
        if (m_Stopped) return;
        m_Stopped = true;
        parked.swap(m_Parked);
        m_ParkedCount = 0;
        std::uint64_t one = 1;
        [[maybe_unused]] auto written = ::write(m_Stop, &one, sizeof(one));
    }
    m_DeadlineChanged.notify_one();
    parked.clear();
    for (std::thread& worker : m_Workers) worker.join();
    m_Reaper.join();
}

std::shared_ptr<ConnectionStream> ConnectionPark::Take(int socket, std::uint32_t parking) {
    if (socket < 0 || static_cast<std::size_t>(socket) >= m_Parked.size()) return nullptr;
    Parked& parked = m_Parked[static_cast<std::size_t>(socket)];
    if (!parked.connection || parked.parking != parking) return nullptr;
    --m_ParkedCount;
    parked.parking = 0;
    return std::move(parked.connection);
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
        const auto parking = static_cast<std::uint32_t>(event.data.u64 >> 32);
        std::shared_ptr<ConnectionStream> connection;
        {
            std::lock_guard lock(m_Mutex);
            connection = Take(socket, parking);
        }
        // A peer that closed is readable too: serving reads its end and drops it.
        if (connection) m_OnReadable(std::move(connection));
    }
}

void ConnectionPark::Reap() {
    std::unique_lock lock(m_Mutex);
    while (!m_Stopped) {
        const auto now = Clock::now();
        std::vector<std::shared_ptr<ConnectionStream>> expired;
        if (now >= m_ReaperWakes) {
            // One pass over the parked, at most once per granule, instead of a timer per parking.
            m_ReaperWakes = std::max(CloseExpired(now, expired), now + kReapGranule);
            if (m_ParkedCount == 0) m_ReaperWakes = Clock::time_point::max();
        }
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
    Clock::time_point next = Clock::time_point::max();
    for (std::size_t socket = 0; socket < m_Parked.size(); ++socket) {
        Parked& parked = m_Parked[socket];
        if (!parked.connection) continue;
        if (parked.deadline > now) {
            next = std::min(next, parked.deadline);
            continue;
        }
        // Readable is not silent: it waits for a free worker, which answers it (408 when it is late).
        pollfd descriptor{static_cast<int>(socket), POLLIN, 0};
        if (::poll(&descriptor, 1, 0) > 0) continue;
        ::epoll_ctl(m_Epoll, EPOLL_CTL_DEL, static_cast<int>(socket), nullptr);
        expired.push_back(Take(static_cast<int>(socket), parked.parking));
    }
    return next;
}

}  // namespace tindra::server
