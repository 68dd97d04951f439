/*
 * Checks over real loopback sockets how the listener treats kept-alive connections: that one
 * connection carries many requests, that sixteen connections can share two worker threads, and
 * that stopping does not wait for an idle one. Each test adds the /port route, starts the listener
 * on port 0 and connects to the port number that Start returns. The route answers with the
 * client's own source port, so equal answers mean that the same connection was used.
 */
#include <atomic>
#include <gtest/gtest.h>
#include <httplib.h>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "server/core/HttpListener.h"

namespace tindra::server {
namespace {

// The client's port names its connection.
void AddPortRoute(HttpListener& listener) {
    listener.Http().Get("/port", [](const httplib::Request& request, httplib::Response& response) {
        response.set_content(std::to_string(request.remote_port), "text/plain");
    });
}

TEST(HttpListener, OneKeptAliveConnectionServesManyRequests) {
    HttpListener listener(ListenerLimits{.threads = 2, .payloadLimit = 1024});
    AddPortRoute(listener);
    const std::uint16_t port = listener.Start("127.0.0.1", 0);
    httplib::Client client("127.0.0.1", port);
    client.set_keep_alive(true);
    // The set keeps one entry per distinct port, so fifty answers over one connection leave a
    // single entry.
    std::set<std::string> connections;
    for (int request = 0; request < 50; ++request) {
        auto answer = client.Get("/port");
        ASSERT_TRUE(answer) << "request " << request;
        connections.insert(answer->body);
    }
    EXPECT_EQ(connections.size(), 1u) << "every request came on the same connection";
}

TEST(HttpListener, ManyMoreKeptAliveConnectionsThanWorkersAreAllServedTogether) {
    HttpListener listener(ListenerLimits{.threads = 2, .payloadLimit = 1024});
    AddPortRoute(listener);
    const std::uint16_t port = listener.Start("127.0.0.1", 0);
    std::atomic<int> answered = 0, reconnected = 0;
    std::vector<std::thread> clients;
    // Sixteen clients meet two threads: a worker that stayed with its connection between requests
    // would keep the others waiting, and their reads give up after five seconds.
    for (int i = 0; i < 16; ++i) {
        clients.emplace_back([&] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            client.set_read_timeout(std::chrono::seconds(5));
            std::set<std::string> connections;
            for (int request = 0; request < 40; ++request) {
                auto answer = client.Get("/port");
                // Leaving early drops the client's remaining requests from the total, so one
                // failure is enough to miss 640.
                if (!answer) return;
                connections.insert(answer->body);
                ++answered;
            }
            if (connections.size() != 1) ++reconnected;
        });
    }
    for (auto& client : clients) client.join();
    EXPECT_EQ(answered, 16 * 40) << "a parked connection was never taken up again";
    EXPECT_EQ(reconnected, 0) << "a kept-alive connection was closed between its requests";
}

TEST(HttpListener, StoppingDoesNotWaitForAnIdleKeptAliveConnection) {
    HttpListener listener(ListenerLimits{.threads = 2, .payloadLimit = 1024});
    // An hour: were Stop to wait for the idle connection, this test would hang until its time-out.
    listener.Http().set_keep_alive_timeout(3600);
    AddPortRoute(listener);
    const std::uint16_t port = listener.Start("127.0.0.1", 0);
    httplib::Client client("127.0.0.1", port);
    client.set_keep_alive(true);
    auto first = client.Get("/port");
    auto second = client.Get("/port");
    // Equal ports show that the connection outlived the first answer, so it is open and idle when
    // Stop is called.
    ASSERT_TRUE(first && second);
    ASSERT_EQ(first->body, second->body) << "the connection is kept alive";
    listener.Stop();
    EXPECT_FALSE(client.Get("/port")) << "the server is gone";
}

}  // namespace
}  // namespace tindra::server
