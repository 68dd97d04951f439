#include "server/core/ConnectionPark.h"

#include <stdexcept>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <vector>

namespace tindra::server {

ConnectionPark::ConnectionPark(OnReadable onReadable) : m_OnReadable(std::move(onReadable)) {
    m_Epoll = ::epoll_create1(EPOLL_CLOEXEC);
    m_Wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (m_Epoll < 0 || m_Wake < 0) {
        if (m_Epoll >= 0) ::close(m_Epoll);
        if (m_Wake >= 0) ::close(m_Wake);
        throw std::runtime_error("cannot create the connection poller");
    }
    epoll_event wake{};
    wake.events = EPOLLIN;
    wake.data.fd = m_Wake;
    ::epoll_ctl(m_Epoll, EPOLL_CTL_ADD, m_Wake, &wake);
    m_Thread = std::thread([this] { Run(); });
}

ConnectionPark::~ConnectionPark() {
    Stop();
    ::close(m_Epoll);
    ::close(m_Wake);
}

void ConnectionPark::Park(std::shared_ptr<ConnectionStream> connection, Clock::time_point deadline) {
    std::lock_guard lock(m_Mutex);
    if (m_Stopped) return;  // the connection closes as it goes out of scope
    int socket = connection->socket();
    epoll_event event{};
    event.events = EPOLLIN | EPOLLRDHUP;
    event.data.fd = socket;
    if (::epoll_ctl(m_Epoll, EPOLL_CTL_ADD, socket, &event) != 0) return;
    m_Parked[socket] = Parked{std::move(connection), deadline};
    m_Deadlines.emplace(deadline, socket);
    // The park's thread may sleep past this deadline; wake it to recompute.
    std::uint64_t one = 1;
    [[maybe_unused]] auto written = ::write(m_Wake, &one, sizeof(one));
}

void ConnectionPark::Stop() {
    {
        std::lock_guard lock(m_Mutex);
        if (m_Stopped) return;
        m_Stopped = true;
        std::uint64_t one = 1;
        [[maybe_unused]] auto written = ::write(m_Wake, &one, sizeof(one));
    }
    if (m_Thread.joinable()) m_Thread.join();
    std::lock_guard lock(m_Mutex);
    m_Parked.clear();
    m_Deadlines.clear();
}

ConnectionPark::Clock::time_point ConnectionPark::CloseExpired(Clock::time_point now) {
    while (!m_Deadlines.empty() && m_Deadlines.begin()->first <= now) {
        int socket = m_Deadlines.begin()->second;
        m_Deadlines.erase(m_Deadlines.begin());
        auto parked = m_Parked.find(socket);
        if (parked == m_Parked.end() || parked->second.deadline > now) continue;
        ::epoll_ctl(m_Epoll, EPOLL_CTL_DEL, socket, nullptr);
        m_Parked.erase(parked);
    }
    return m_Deadlines.empty() ? Clock::time_point::max() : m_Deadlines.begin()->first;
}

void ConnectionPark::Run() {
    std::vector<epoll_event> events(256);
    int timeout = -1;
    while (true) {
        int ready = ::epoll_wait(m_Epoll, events.data(), static_cast<int>(events.size()), timeout);
        std::vector<std::shared_ptr<ConnectionStream>> readable;
        {
            std::lock_guard lock(m_Mutex);
            if (m_Stopped) return;
            for (int i = 0; i < ready; ++i) {
                int socket = events[static_cast<std::size_t>(i)].data.fd;
                if (socket == m_Wake) {
                    std::uint64_t count = 0;
                    [[maybe_unused]] auto got = ::read(m_Wake, &count, sizeof(count));
                    continue;
                }
                auto parked = m_Parked.find(socket);
                if (parked == m_Parked.end()) continue;
                ::epoll_ctl(m_Epoll, EPOLL_CTL_DEL, socket, nullptr);
                readable.push_back(std::move(parked->second.connection));
                m_Parked.erase(parked);
            }
            auto now = Clock::now();
            auto next = CloseExpired(now);
            timeout =
                next == Clock::time_point::max()
                    ? -1
                    : static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(next - now).count());
        }
        // A peer that closed is readable too: the worker reads its end and drops it.
        for (auto& connection : readable) m_OnReadable(std::move(connection));
    }
}

}  // namespace tindra::server
