#include "tests/support/LoopbackServer.h"

#include <chrono>
#include <sys/socket.h>

namespace engine::testing {

LoopbackServer::LoopbackServer() {
    // Enough threads for every connection a test opens at once, so none waits for a free one.
    m_Server.new_task_queue = [] { return new httplib::ThreadPool(128); };
    m_Server.set_keep_alive_timeout(1);
    m_Server.set_socket_options([this](socket_t socket) {
        int yes = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        m_Socket = socket;
    });
}

LoopbackServer::~LoopbackServer() {
    m_Server.stop();
    if (m_Thread.joinable()) m_Thread.join();
}

void LoopbackServer::Start() {
    m_Port = m_Server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(m_Port, 0) << "could not bind a loopback port";
    // The library listens with a backlog of 5: a burst of connections would overflow it and wait a second
    // for SYN retries. Listening again on the bound socket only raises the backlog.
    ::listen(m_Socket, SOMAXCONN);
    m_Thread = std::thread([this] { m_Server.listen_after_bind(); });
    // stop() is ignored until the accept loop runs; the socket already queues connections meanwhile.
    while (!m_Server.is_running()) std::this_thread::yield();
}

std::string LoopbackServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(m_Port) + std::string(path);
}

bool PumpUntil(HeadlessLoop& host, const std::function<bool()>& done) {
    return host.RunUntil(
        [&] {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return false;
        },
        10'000);
}

}  // namespace engine::testing
