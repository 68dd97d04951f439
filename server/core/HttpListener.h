#pragma once

#include <cstddef>
#include <cstdint>
#include <httplib.h>
#include <string>
#include <thread>

namespace tindra::server {

/// One cpp-httplib server on its own accept thread, with a worker pool of a chosen size and a full listen
/// backlog (the library's own backlog of 5 drops bursts of connections into SYN retries). Routes are set
/// on Http() before Start; they run on the worker threads.
class HttpListener {
public:
    /// `threads` workers; bodies above `payloadLimit` bytes are refused with HTTP 413.
    HttpListener(int threads, std::size_t payloadLimit);
    /// Stops and joins.
    ~HttpListener();
    HttpListener(const HttpListener&) = delete;
    HttpListener& operator=(const HttpListener&) = delete;

    httplib::Server& Http() { return m_Server; }

    /// Binds `host`:`port` (0 = any free port) and starts accepting; the bound port. Throws
    /// std::runtime_error naming the address when it cannot bind.
    std::uint16_t Start(const std::string& host, std::uint16_t port);
    /// Stops accepting, lets running requests end and joins the threads. Safe to call twice.
    void Stop();

private:
    httplib::Server m_Server;
    int m_Socket = -1;
    std::thread m_Thread;
};

}  // namespace tindra::server
