#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <unistd.h>

namespace engine::testing {

/// A loopback port that takes connections (the kernel completes them) and never answers: a server that
/// hangs. Closed with the object.
class SilentServer {
public:
    SilentServer() {
        m_Socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        ::bind(m_Socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::listen(m_Socket, 16);
        ::getsockname(m_Socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_Port = ntohs(address.sin_port);
    }
    ~SilentServer() { ::close(m_Socket); }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    /// "http://127.0.0.1:<port>" followed by `path`.
    std::string Url(std::string_view path) const {
        return "http://127.0.0.1:" + std::to_string(m_Port) + std::string(path);
    }

private:
    int m_Socket = -1;
    int m_Port = 0;
};

}  // namespace engine::testing
