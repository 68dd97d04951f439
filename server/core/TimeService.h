#pragma once

#include <functional>
#include <httplib.h>

namespace tindra::server {

class ServerClock;

/// Path of the time service on its own listener.
inline constexpr const char* kTimeServicePath = "/v1/now";

/// Serves GET /v1/now on `http`: plain JSON ServerTimeResponse with `CurrentTime` = the clock's Unix
/// seconds and `localTime` the same instant as a real number. Unsigned and unencoded. `clock` must
/// outlive the server; answers run on its worker threads, each after `beforeAnswer` when given.
void AddTimeService(httplib::Server& http, const ServerClock& clock, std::function<void()> beforeAnswer = {});

}  // namespace tindra::server
