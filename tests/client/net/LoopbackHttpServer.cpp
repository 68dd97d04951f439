/*
 * Answers GET requests on the loopback server from a handler: the route is added before the server
 * starts, and each request is counted, then passed by path to the handler, whose status and body
 * become the response.
 */
#include "tests/client/net/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tindra::testing {

LoopbackHttpServer::LoopbackHttpServer(Handler answer) : m_Answer(std::move(answer)) {
    m_Server.Routes().Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        ++m_Requests;
        Answer answer = m_Answer(request.path);
        response.status = answer.status;
        response.set_content(answer.body, "application/octet-stream");
    });
    m_Server.Start();
}

std::string LoopbackHttpServer::DeadUrl(std::string_view path) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address leaves the port at 0, so bind takes a free one and getsockname reads back
    // which.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), length);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    int port = ntohs(address.sin_port);
    ::close(fd);
    return "http://127.0.0.1:" + std::to_string(port) + std::string(path);
}

}  // namespace tindra::testing
