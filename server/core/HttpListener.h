#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <httplib.h>
#include <memory>
#include <string>
#include <thread>

#include "server/core/ConnectionPark.h"

namespace tindra::server {

/// How one listener treats its peers.
struct ListenerLimits {
    int threads = 4;                       // workers; only a connection with a request in hand holds one
    std::size_t payloadLimit = 64 * 1024;  // larger bodies get HTTP 413, from the declared length at once
    std::chrono::milliseconds readTimeout{2000};  // a request (headers and body) must arrive within this
    SSL_CTX* tls = nullptr;                       // serve HTTPS with this context; null: plain HTTP
};

/// One cpp-httplib server on its own accept thread with a full listen backlog (the library's own backlog
/// of 5 drops bursts of connections into SYN retries). Connections waiting for a request sit in a
/// ConnectionPark, not on a worker, so idle or slow peers cannot take the workers from a login; a request
/// that has not fully arrived by its deadline ends its connection (HTTP 408 when the body is late). Routes
/// are set on Http() before Start; they run on the worker threads.
class HttpListener {
public:
    explicit HttpListener(ListenerLimits limits);
    /// Stops and joins.
    ~HttpListener();
    HttpListener(const HttpListener&) = delete;
    HttpListener& operator=(const HttpListener&) = delete;

    httplib::Server& Http();

    /// Binds `host`:`port` (0 = any free port) and starts accepting; the bound port. Throws
    /// std::runtime_error naming the address when it cannot bind.
    std::uint16_t Start(const std::string& host, std::uint16_t port);
    /// Stops accepting, closes idle connections, lets running requests end and joins the threads. Safe to
    /// call twice.
    void Stop();

    /// Called by a route that answers without reading the whole body (408, 413): the connection closes
    /// after the answer instead of reading the rest as the next request. Worker threads only.
    static void CloseAfterAnswer();

private:
    class Server;

    std::unique_ptr<Server> m_Server;
    int m_Socket = -1;
    std::thread m_Thread;
};

}  // namespace tindra::server
