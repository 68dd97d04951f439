/*
 * Moves bytes between a non-blocking socket and the HTTP library, with or without TLS. Each
 * transfer is tried first, and only when the socket is not ready does Wait poll for it, up to a
 * deadline. Input passes through m_Buffer, which Fill loads and read empties; output gathers in
 * m_Pending until Flush, a read that needs the socket or a large write sends it. For TLS,
 * Handshake has to succeed before the first read or write.
 */
#include "server/core/ConnectionStream.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tindra::server {
namespace {

// For a family other than IPv4 and IPv6 the ip becomes empty and the port keeps its value.
void DescribeAddress(const sockaddr_storage& address, std::string& ip, int& port) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        ::inet_ntop(AF_INET, &v4.sin_addr, text, sizeof(text));
        port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        ::inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof(text));
        port = ntohs(v6.sin6_port);
    }
    ip = text;
}

constexpr std::size_t kHeldBytes = 16 * 1024;

}  // namespace

ConnectionStream::ConnectionStream(socket_t socket, SSL_CTX* tls, std::chrono::milliseconds writeTimeout)
    : m_Socket(socket), m_WriteTimeout(writeTimeout) {
    ::fcntl(m_Socket, F_SETFL, ::fcntl(m_Socket, F_GETFL) | O_NONBLOCK);
    // The transfers choose TLS by m_Ssl alone. If SSL_new fails, m_Ssl stays null and m_Handshaken
    // false, so Handshake returns false and the caller must stop there.
    if (tls != nullptr) {
        m_Ssl = SSL_new(tls);
        if (m_Ssl != nullptr) SSL_set_fd(m_Ssl, m_Socket);
    } else {
        m_Handshaken = true;
    }
}

ConnectionStream::~ConnectionStream() {
    if (m_Ssl != nullptr) {
        // One try only: the socket is non-blocking and a close_notify is a courtesy.
        if (m_Handshaken) SSL_shutdown(m_Ssl);
        // SSL_set_fd leaves the descriptor with its caller, so freeing the session does not close
        // the socket.
        SSL_free(m_Ssl);
    }
    ::shutdown(m_Socket, SHUT_RDWR);
    ::close(m_Socket);
}

bool ConnectionStream::Wait(short events, Clock::time_point deadline) const {
    while (true) {
        // Rounded up, so that a remaining 0.4 ms polls for 1 ms instead of counting as expired.
        auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd descriptor{m_Socket, events, 0};
        // Polls at most a minute at a time, because the default deadline, the clock's maximum,
        // would not fit an int of milliseconds. A timed-out or interrupted poll goes round and
        // measures the time left again.
        int ready = ::poll(&descriptor, 1, static_cast<int>(std::min<long long>(left, 60'000)));
        if (ready > 0) return true;
        if (ready < 0 && errno != EINTR) return false;
    }
}

bool ConnectionStream::Handshake() {
    if (m_Handshaken) return true;
    if (m_Ssl == nullptr) return false;
    while (true) {
        int result = SSL_accept(m_Ssl);
        if (result == 1) return m_Handshaken = true;
        int error = SSL_get_error(m_Ssl, result);
        // A handshake may need either direction; 0 stands for an error that waiting cannot cure.
        short events = error == SSL_ERROR_WANT_READ ? POLLIN : error == SSL_ERROR_WANT_WRITE ? POLLOUT : 0;
        if (events == 0) return false;
        if (!Wait(events, m_ReadDeadline)) {
            m_Expired = true;
            return false;
        }
    }
}

bool ConnectionStream::HasBuffered() const {
    // Decrypted bytes inside OpenSSL are invisible to poll. A 10,000-byte record fills the
    // 4096-byte buffer and leaves 5,904 pending, so is_readable asks here before it waits.
    return m_Begin < m_End || (m_Ssl != nullptr && SSL_pending(m_Ssl) > 0);
}

bool ConnectionStream::is_readable() const {
    if (HasBuffered()) return true;
    if (!Flush()) return false;
    if (Wait(POLLIN, m_ReadDeadline)) return true;
    m_Expired = true;
    return false;
}

bool ConnectionStream::is_writable() const {
    return Wait(POLLOUT, Clock::now() + m_WriteTimeout);
}

ssize_t ConnectionStream::Fill() {
    if (!Flush()) return -1;
    // Discards whatever the buffer held, so Fill may run only when it is used up, as read ensures.
    m_Begin = m_End = 0;
    // The deadline is checked only after an attempt found nothing, so data that has already
    // arrived is still returned.
    while (true) {
        short events = POLLIN;
        ssize_t size = 0;
        if (m_Ssl != nullptr) {
            int result = SSL_read(m_Ssl, m_Buffer, sizeof(m_Buffer));
            if (result > 0) {
                size = result;
            } else {
                int error = SSL_get_error(m_Ssl, result);
                if (error == SSL_ERROR_ZERO_RETURN) return 0;
                // TLS can need to send before it can go on reading, so the wait follows the
                // direction OpenSSL asks for.
                if (error == SSL_ERROR_WANT_WRITE)
                    events = POLLOUT;
                else if (error != SSL_ERROR_WANT_READ)
                    return -1;
            }
        } else {
            size = ::recv(m_Socket, m_Buffer, sizeof(m_Buffer), 0);
            if (size == 0) return 0;
            if (size < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return -1;
        }
        if (size > 0) {
            m_End = static_cast<std::size_t>(size);
            return size;
        }
        if (!Wait(events, m_ReadDeadline)) {
            m_Expired = true;
            return -1;
        }
    }
}

ssize_t ConnectionStream::read(char* ptr, size_t size) {
    if (m_Begin == m_End) {
        ssize_t filled = Fill();
        if (filled <= 0) return filled;
    }
    // May return less than asked: with 300 bytes buffered, a request for 1000 gets 300 and the
    // caller reads again.
    std::size_t count = std::min(size, m_End - m_Begin);
    std::memcpy(ptr, m_Buffer + m_Begin, count);
    m_Begin += count;
    return static_cast<ssize_t>(count);
}

ssize_t ConnectionStream::write(const char* ptr, size_t size) {
    // A 300-byte head and a 16,000-byte body fit in 16,384 and are held together. With a
    // 20,000-byte body the head is flushed first, to keep the order, and the body is sent
    // directly.
    if (m_Pending.size() + size <= kHeldBytes) {
        m_Pending.append(ptr, size);
        return static_cast<ssize_t>(size);
    }
    if (!Flush() || !SendAll(ptr, size)) return -1;
    return static_cast<ssize_t>(size);
}

bool ConnectionStream::Flush() const {
    if (m_Pending.empty()) return true;
    const bool sent = SendAll(m_Pending.data(), m_Pending.size());
    // Cleared after a failure too, since part may already have gone out and a second try would
    // repeat it. A later Flush then returns true, so the first false must be acted on.
    m_Pending.clear();
    return sent;
}

bool ConnectionStream::SendAll(const char* ptr, std::size_t size) const {
    // One deadline covers the whole call, so a peer that accepts a few bytes at a time cannot
    // extend it.
    const auto deadline = Clock::now() + m_WriteTimeout;
    std::size_t written = 0;
    while (written < size) {
        short events = POLLOUT;
        ssize_t sent = 0;
        if (m_Ssl != nullptr) {
            // After a wait the same pointer and length are passed again, because written has not
            // moved; OpenSSL requires this of a repeated SSL_write.
            int result = SSL_write(m_Ssl, ptr + written,
                                   static_cast<int>(std::min<std::size_t>(size - written, 1 << 30)));
            if (result > 0) {
                sent = result;
            } else {
                int error = SSL_get_error(m_Ssl, result);
                if (error == SSL_ERROR_WANT_READ)
                    events = POLLIN;
                else if (error != SSL_ERROR_WANT_WRITE)
                    return false;
            }
        } else {
            sent = ::send(m_Socket, ptr + written, size - written, MSG_NOSIGNAL);
            if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return false;
        }
        if (sent > 0) {
            written += static_cast<std::size_t>(sent);
        } else if (!Wait(events, deadline)) {
            return false;
        }
    }
    return true;
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    // On failure, for example when the peer is already gone, ip and port stay as the caller set
    // them.
    if (::getpeername(m_Socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        DescribeAddress(address, ip, port);
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    if (::getsockname(m_Socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        DescribeAddress(address, ip, port);
}

}  // namespace tindra::server
