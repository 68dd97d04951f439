#include "server/core/HttpListener.h"

#include <stdexcept>
#include <sys/socket.h>

namespace tindra::server {

HttpListener::HttpListener(int threads, std::size_t payloadLimit) {
    m_Server.new_task_queue = [threads] {
        return new httplib::ThreadPool(static_cast<std::size_t>(threads));
    };
    m_Server.set_payload_max_length(payloadLimit);
    // A kept-alive connection holds a worker; a short idle time frees it for the next client.
    m_Server.set_keep_alive_timeout(2);
    // Answers are small: without this, Nagle and delayed ACKs add tens of milliseconds to each one.
    m_Server.set_tcp_nodelay(true);
    m_Server.set_socket_options([this](socket_t socket) {
        // SO_REUSEADDR only: the library's default SO_REUSEPORT would let a second server share a busy port.
        int yes = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        m_Socket = socket;
    });
}

HttpListener::~HttpListener() {
    Stop();
}

std::uint16_t HttpListener::Start(const std::string& host, std::uint16_t port) {
    int bound = port;
    if (port == 0) {
        bound = m_Server.bind_to_any_port(host);
    } else if (!m_Server.bind_to_port(host, port)) {
        bound = -1;
    }
    if (bound <= 0) throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port));
    ::listen(m_Socket, SOMAXCONN);
    m_Thread = std::thread([this] { m_Server.listen_after_bind(); });
    // stop() is ignored until the accept loop runs; connections already queue on the socket meanwhile.
    while (!m_Server.is_running()) std::this_thread::yield();
    return static_cast<std::uint16_t>(bound);
}

void HttpListener::Stop() {
    if (!m_Thread.joinable()) return;
    m_Server.stop();
    m_Thread.join();
}

}  // namespace tindra::server
