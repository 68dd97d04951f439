/*
 * Gives the HTTP client tests a local server to talk to. SetUp registers the routes and then
 * starts the server; its handlers run on the server's threads while the test body steps the frame
 * loop and uses the client. What the handlers observe comes back through a form record guarded by
 * a mutex and through two atomic stream counters.
 */
#pragma once

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/net/HttpClient.h"
#include "tests/support/LoopbackServer.h"

namespace engine::testing {

/// A headless loop, a loopback server with the routes the client tests use, and a client (destroyed
/// first, so its connections close before the server stops).
class HttpClientTest : public ::testing::Test {
protected:
    // What the latest POST to /form carried, both as raw bytes and as the server decoded it. The
    // multimap keeps fields whose names repeat.
    struct ReceivedForm {
        std::string body;
        std::string contentType;
        std::multimap<std::string, std::string> params;
    };

    void SetUp() override {
        auto& routes = m_Server.Routes();
        routes.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello, world", "text/plain");
        });
        // The client's port names its connection, so a test sees whether one was reused.
        routes.Get("/port", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::to_string(req.remote_port), "text/plain");
        });
        // Answers with the number from the path, so answers to parallel requests can be told
        // apart: /echo/7 gives "body-7".
        routes.Get(R"(/echo/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("body-" + req.matches[1].str(), "text/plain");
        });
        // Answers with the status in the path, so /status/404 gives a 404 that still has a body.
        routes.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1].str());
            res.set_content("status body", "text/plain");
        });
        routes.Get("/redirect",
                   [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        // Points the client at a local file, so a test can see how it treats a redirect that
        // leaves HTTP.
        routes.Get("/redirect/file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/hostname");
        });
        routes.Get("/binary", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(BinaryPayload(), "application/octet-stream");
        });
        routes.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            res.set_content("slow", "text/plain");
        });
        routes.Post("/form", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(m_Mutex);
            m_Form = {req.body, req.get_header_value("Content-Type"), {req.params.begin(), req.params.end()}};
            res.set_content("ok", "text/plain");
        });
        // Streams until the client goes away (or 10 s pass), so tests can see an abort close the connection.
        routes.Get("/stream", [this](const httplib::Request&, httplib::Response& res) {
            ++m_StreamsStarted;
            // Captured by value below, because the provider goes on running after this handler has
            // returned.
            auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            res.set_chunked_content_provider("application/octet-stream",
                                             [this, until](size_t, httplib::DataSink& sink) {
                                                 std::this_thread::sleep_for(std::chrono::milliseconds(5));
                                                 // A failed write is how the server learns that the
                                                 // client has gone. Returning false ends the stream,
                                                 // so each stream is counted at most once.
                                                 if (!sink.write("chunk", 5)) {
                                                     ++m_StreamsClosedByClient;
                                                     return false;
                                                 }
                                                 // Running out of time finishes the answer normally
                                                 // and does not count as closed by the client.
                                                 if (std::chrono::steady_clock::now() > until) sink.done();
                                                 return true;
                                             });
        });
        // Started last, so no request can arrive before the routes are in place.
        m_Server.Start();
    }

    // Builds 64 rounds of 256 + 3 bytes, 16,576 in all. They hold every byte value, NUL included,
    // so treating the body as a C string or as text would show.
    static std::string BinaryPayload() {
        std::string bytes;
        for (int round = 0; round < 64; ++round) {
            for (int value = 0; value < 256; ++value) bytes += static_cast<char>(value);
            bytes.append(3, '\0');
        }
        return bytes;
    }

    ReceivedForm LastForm() {
        // The copy is made under the lock, so the caller can read it while a handler stores the
        // next form.
        std::lock_guard lock(m_Mutex);
        return m_Form;
    }

    // Guards m_Form only; the counters are atomic, so tests can poll them without it. All four are
    // declared before the server and are therefore still there when it is destroyed, since its
    // handlers use them.
    std::mutex m_Mutex;
    ReceivedForm m_Form;
    std::atomic<int> m_StreamsStarted{0};
    std::atomic<int> m_StreamsClosedByClient{0};

    HeadlessLoop m_Host;
    LoopbackServer m_Server;
    // Held by pointer so that a test can destroy the client early, in the middle of a transfer.
    std::unique_ptr<HttpClient> m_Client = std::make_unique<HttpClient>();
};

}  // namespace engine::testing
