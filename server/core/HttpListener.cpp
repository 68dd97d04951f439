#include "server/core/HttpListener.h"

#include <charconv>
#include <stdexcept>
#include <sys/socket.h>

namespace tindra::server {
namespace {

using Clock = ConnectionStream::Clock;

/// An idle kept-alive connection is closed after this long; it holds no worker meanwhile.
constexpr std::chrono::seconds kKeepAliveIdle{5};
constexpr std::size_t kKeepAliveMaxCount = 100;
constexpr std::chrono::seconds kWriteTimeout{5};

thread_local bool t_CloseAfterAnswer = false;

/// Runs the accept loop's hand-over on the accept thread itself: the connection is only parked there.
class InlineQueue final : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> fn) override { fn(); }
    void shutdown() override {}
};

/// True when the declared Content-Length passes `limit` (or does not fit in 64 bits).
bool DeclaresMoreThan(const httplib::Request& request, std::size_t limit) {
    if (!request.has_header("Content-Length")) return false;
    std::string text = request.get_header_value("Content-Length");
    std::uint64_t length = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), length);
    if (error == std::errc::result_out_of_range) return true;
    return error == std::errc() && end == text.data() + text.size() && length > limit;
}

}  // namespace

/// The library's server with its per-connection loop replaced: waiting happens in the park, and each
/// request is read through a ConnectionStream with a deadline.
class HttpListener::Server final : public httplib::Server {
public:
    explicit Server(const ListenerLimits& limits)
        : m_Limits(limits), m_Park(limits.threads, [this](std::shared_ptr<ConnectionStream> connection) {
              Serve(connection);
          }) {}

    /// After the accept loop ended: closes parked connections, then waits for running requests.
    void StopConnections() { m_Park.Stop(); }

private:
    bool process_and_close_socket(socket_t socket) override {
        auto connection = std::make_unique<ConnectionStream>(socket, m_Limits.tls, kWriteTimeout);
        auto deadline = Clock::now() + m_Limits.readTimeout;
        connection->SetReadDeadline(deadline);
        m_Park.Park(std::move(connection), deadline);
        return true;
    }

    void Serve(const std::shared_ptr<ConnectionStream>& connection) {
        try {
            // A new connection keeps the deadline set when it was accepted.
            if (connection->Served() > 0) connection->SetReadDeadline(Clock::now() + m_Limits.readTimeout);
            if (!connection->Handshake()) return;
            while (true) {
                t_CloseAfterAnswer = false;
                bool last = connection->Served() + 1 >= kKeepAliveMaxCount;
                bool closed = false;
                bool answered = process_request(*connection, last, closed, nullptr);
                if (!connection->Flush()) return;
                connection->CountServed();
                if (!answered || closed || last || connection->Expired() || t_CloseAfterAnswer) return;
                if (!connection->HasBuffered()) break;
                connection->SetReadDeadline(Clock::now() + m_Limits.readTimeout);
            }
        } catch (...) {
            return;  // the connection closes; the exception handler has answered if it could
        }
        connection->SetReadDeadline(Clock::time_point::max());
        m_Park.Park(connection, Clock::now() + kKeepAliveIdle);
    }

    ListenerLimits m_Limits;
    ConnectionPark m_Park;  // its threads are the workers
};

HttpListener::HttpListener(ListenerLimits limits) : m_Server(std::make_unique<Server>(limits)) {
    m_Server->new_task_queue = [] { return new InlineQueue; };
    m_Server->set_payload_max_length(limits.payloadLimit);
    m_Server->set_keep_alive_max_count(kKeepAliveMaxCount);
    m_Server->set_keep_alive_timeout(kKeepAliveIdle.count());
    m_Server->set_read_timeout(std::chrono::duration_cast<std::chrono::microseconds>(limits.readTimeout));
    m_Server->set_write_timeout(kWriteTimeout);
    // A body declared larger than the limit is refused before any of it is read.
    m_Server->set_pre_routing_handler(
        [limit = limits.payloadLimit](const httplib::Request& request, httplib::Response& response) {
            if (!DeclaresMoreThan(request, limit)) return httplib::Server::HandlerResponse::Unhandled;
            response.status = 413;
            CloseAfterAnswer();
            return httplib::Server::HandlerResponse::Handled;
        });
    // Answers are small: without this, Nagle and delayed ACKs add tens of milliseconds to each one.
    m_Server->set_tcp_nodelay(true);
    m_Server->set_socket_options([this](socket_t socket) {
        // SO_REUSEADDR only: the library's default SO_REUSEPORT would let a second server share a busy port.
        int yes = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        m_Socket = socket;
    });
}

HttpListener::~HttpListener() {
    Stop();
}

httplib::Server& HttpListener::Http() {
    return *m_Server;
}

void HttpListener::CloseAfterAnswer() {
    t_CloseAfterAnswer = true;
}

std::uint16_t HttpListener::Start(const std::string& host, std::uint16_t port) {
    int bound = port;
    if (port == 0) {
        bound = m_Server->bind_to_any_port(host);
    } else if (!m_Server->bind_to_port(host, port)) {
        bound = -1;
    }
    if (bound <= 0) throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port));
    ::listen(m_Socket, SOMAXCONN);
    m_Thread = std::thread([this] { m_Server->listen_after_bind(); });
    // stop() is ignored until the accept loop runs; connections already queue on the socket meanwhile.
    while (!m_Server->is_running()) std::this_thread::yield();
    return static_cast<std::uint16_t>(bound);
}

void HttpListener::Stop() {
    if (m_Thread.joinable()) {
        m_Server->stop();
        m_Thread.join();
    }
    m_Server->StopConnections();
}

}  // namespace tindra::server
