#pragma once

#include <exception>
#include <functional>
#include <httplib.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

#include "tests/support/HeadlessLoop.h"

namespace engine::testing {

/// A real HTTP server on 127.0.0.1, any free port, listening on its own thread. Add routes through
/// Routes() before Start(); the destructor stops and joins it.
class LoopbackServer {
public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& Routes() { return m_Server; }
    void Start();
    std::string Url(std::string_view path) const;

private:
    httplib::Server m_Server;
    socket_t m_Socket = -1;
    int m_Port = -1;
    std::thread m_Thread;
};

/// Steps frames until `done` holds or about ten seconds of real time pass. Completions come from a real
/// worker thread, so each step pauses the test thread for a millisecond to give that thread time; the
/// manual clock still advances one frame per step.
bool PumpUntil(HeadlessLoop& host, const std::function<bool()>& done);

/// Runs the task on the loop with PumpUntil and returns its result (rethrowing its exception).
template <typename T>
T PumpToCompletion(HeadlessLoop& host, Task<T> task) {
    TaskScope scope;
    std::optional<T> result;
    std::exception_ptr error;
    Spawn(scope, detail::Capture(std::move(task), &result, &error));
    if (!PumpUntil(host, [&] { return result.has_value() || error; })) {
        ADD_FAILURE() << "task did not complete in time";
        throw std::runtime_error("task did not complete");
    }
    if (error) std::rethrow_exception(error);
    return std::move(*result);
}

}  // namespace engine::testing
