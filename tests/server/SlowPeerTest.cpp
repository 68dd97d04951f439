#include <arpa/inet.h>
#include <chrono>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "tests/server/support/TestServer.h"

namespace tindra::server::testing {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

/// A raw loopback TCP connection to the game port, for peers no HTTP library would be.
class RawPeer {
public:
    explicit RawPeer(std::uint16_t port) : m_Socket(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_Connected = ::connect(m_Socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    }
    ~RawPeer() { ::close(m_Socket); }
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;

    bool Connected() const { return m_Connected; }
    bool Send(const std::string& text) {
        return ::send(m_Socket, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
    }
    /// Everything the server sends until it closes the connection or `limit` passes.
    std::string ReadUntilClosed(std::chrono::milliseconds limit) {
        std::string received;
        auto deadline = Clock::now() + limit;
        while (Clock::now() < deadline) {
            pollfd descriptor{m_Socket, POLLIN, 0};
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (::poll(&descriptor, 1, static_cast<int>(left.count()) + 1) <= 0) continue;
            char chunk[1024];
            ssize_t size = ::recv(m_Socket, chunk, sizeof(chunk), 0);
            if (size <= 0) {
                m_Closed = true;
                break;
            }
            received.append(chunk, static_cast<std::size_t>(size));
        }
        return received;
    }
    /// True once the server has closed its end (the read came back empty or reset).
    bool ClosedByServer() {
        if (m_Closed) return true;
        pollfd descriptor{m_Socket, POLLIN, 0};
        if (::poll(&descriptor, 1, 0) <= 0) return false;
        char byte = 0;
        return ::recv(m_Socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT) <= 0;
    }

private:
    int m_Socket;
    bool m_Connected = false;
    bool m_Closed = false;
};

std::string PostHeaders(std::size_t declaredLength) {
    return "POST /v/v1/user/login HTTP/1.1\r\nHost: 127.0.0.1\r\n"
           "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
           std::to_string(declaredLength) + "\r\n\r\n";
}

TEST(SlowPeers, ALoginAnswersWhileAHundredIdleConnectionsAreHeldOpen) {
    // A long read time-out, so the idle connections stay open for the whole test: they must not be
    // holding the workers (64 by default) meanwhile.
    TestServer server([](GameServerOptions& options) { options.readTimeoutMs = 60'000; });
    std::vector<std::unique_ptr<RawPeer>> idle;
    for (int i = 0; i < 100; ++i) {
        idle.push_back(std::make_unique<RawPeer>(server.Server().Ports().port));
        ASSERT_TRUE(idle.back()->Connected());
    }
    std::this_thread::sleep_for(50ms);  // let the accept loop take all of them

    auto started = Clock::now();
    std::string token = server.Login("device-while-idle-peers");
    auto took = Clock::now() - started;
    EXPECT_EQ(token.size(), 64u);
    EXPECT_LT(took, 1s) << "a login waited behind idle connections";
    for (auto& peer : idle) EXPECT_FALSE(peer->ClosedByServer()) << "idle connections are held, not dropped";
}

TEST(SlowPeers, HeadersWithoutTheirBodyGet408AtTheReadTimeOutAndLoginsGoOn) {
    TestServer server([](GameServerOptions& options) {
        options.readTimeoutMs = 300;
        options.workerThreads = 8;
    });
    std::vector<std::unique_ptr<RawPeer>> stalled;
    for (int i = 0; i < 20; ++i) {
        stalled.push_back(std::make_unique<RawPeer>(server.Server().Ports().port));
        ASSERT_TRUE(stalled.back()->Send(PostHeaders(100)));
    }
    EXPECT_EQ(server.Login("device-after-stalled-bodies").size(), 64u);
    for (auto& peer : stalled) {
        std::string answer = peer->ReadUntilClosed(10s);
        EXPECT_TRUE(answer.starts_with("HTTP/1.1 408")) << answer;
        EXPECT_TRUE(peer->ClosedByServer());
    }
}

TEST(SlowPeers, ARequestTrickledAByteAtATimeIsClosedAtTheReadTimeOut) {
    TestServer server([](GameServerOptions& options) { options.readTimeoutMs = 300; });
    RawPeer peer(server.Server().Ports().port);
    const std::string request = PostHeaders(0);
    // Each byte comes well within any per-read time-out; only a deadline for the whole request ends it.
    std::size_t sent = 0;
    auto started = Clock::now();
    while (sent < request.size() && Clock::now() - started < 20s && !peer.ClosedByServer()) {
        if (!peer.Send(request.substr(sent, 1))) break;
        ++sent;
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_LT(sent, request.size()) << "the whole trickled request was read";
    peer.ReadUntilClosed(5s);
    EXPECT_TRUE(peer.ClosedByServer());
}

TEST(SlowPeers, ADeclaredLengthAboveTheLimitIsRefusedFromTheHeaderAlone) {
    // The read time-out is far longer than the wait below: the 413 cannot come from the body's absence.
    TestServer server([](GameServerOptions& options) { options.readTimeoutMs = 60'000; });
    for (std::string length : {"65537", "10000000", "99999999999999999999999"}) {
        SCOPED_TRACE(length);
        RawPeer peer(server.Server().Ports().port);
        ASSERT_TRUE(peer.Send(
            "POST /v/v1/user/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + length + "\r\n\r\n"));
        std::string answer = peer.ReadUntilClosed(10s);
        EXPECT_TRUE(answer.starts_with("HTTP/1.1 413")) << answer;
        EXPECT_TRUE(peer.ClosedByServer());
    }
    // A body of exactly the limit is still read (and then refused as a form, not for its size).
    RawPeer peer(server.Server().Ports().port);
    ASSERT_TRUE(peer.Send(PostHeaders(64 * 1024) + std::string(64 * 1024, 'a')));
    std::string answer = peer.ReadUntilClosed(2s);
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 400")) << answer;
}

}  // namespace
}  // namespace tindra::server::testing
