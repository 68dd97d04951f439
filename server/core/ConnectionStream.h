#pragma once

#include <chrono>
#include <httplib.h>
#include <openssl/ssl.h>
#include <string>

namespace tindra::server {

/// One accepted connection as cpp-httplib's Stream: a non-blocking socket, over TLS when given an SSL
/// context. Reads stop at a deadline set for each request, so a peer that trickles its request holds a
/// worker no longer than that; writes give up after a fixed time. Small writes are held until Flush or the
/// next read. Owns and closes the socket.
class ConnectionStream final : public httplib::Stream {
public:
    using Clock = std::chrono::steady_clock;

    /// `tls` null: plain HTTP.
    ConnectionStream(socket_t socket, SSL_CTX* tls, std::chrono::milliseconds writeTimeout);
    ~ConnectionStream() override;
    ConnectionStream(const ConnectionStream&) = delete;
    ConnectionStream& operator=(const ConnectionStream&) = delete;

    /// Reads (and the TLS handshake) after `deadline` fail and mark the stream expired.
    void SetReadDeadline(Clock::time_point deadline) { m_ReadDeadline = deadline; }
    /// Completes the TLS handshake within the read deadline; true at once for plain HTTP.
    bool Handshake();
    /// A read passed its deadline; the connection is to be closed.
    bool Expired() const { return m_Expired; }
    /// Request bytes already received but not read (a pipelined request, buffered TLS records).
    bool HasBuffered() const;
    /// Requests answered on this connection so far.
    std::size_t Served() const { return m_Served; }
    void CountServed() { ++m_Served; }
    /// Sends what writes held back; false when the peer cannot take it. Reads flush first, so a
    /// "100 Continue" goes out before the body is awaited.
    bool Flush() const;

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return m_Socket; }

private:
    /// Waits until the socket is ready for `events` or `deadline` passes.
    bool Wait(short events, Clock::time_point deadline) const;
    /// Refills the buffer: bytes read, 0 at the peer's end, -1 on error or expiry.
    ssize_t Fill();
    /// Writes all of `size` bytes within the write time-out; false on error.
    bool SendAll(const char* ptr, std::size_t size) const;

    socket_t m_Socket;
    SSL* m_Ssl = nullptr;
    bool m_Handshaken = false;
    std::chrono::milliseconds m_WriteTimeout;
    Clock::time_point m_ReadDeadline = Clock::time_point::max();
    mutable bool m_Expired = false;
    char m_Buffer[4096];
    std::size_t m_Begin = 0;
    std::size_t m_End = 0;
    std::size_t m_Served = 0;
    // An answer's head and body leave in one segment: one send, one wake-up of the peer.
    mutable std::string m_Pending;
};

}  // namespace tindra::server
