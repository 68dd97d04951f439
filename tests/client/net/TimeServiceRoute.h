#pragma once

#include <cstdint>
#include <httplib.h>
#include <string>

namespace tindra::testing {

/// Serves the time service's GET "/v1/now" on `server`, always answering `serverTime` (Unix seconds).
inline void ServeTimeService(httplib::Server& server, std::int64_t serverTime) {
    server.Get("/v1/now", [serverTime](const httplib::Request&, httplib::Response& response) {
        response.set_content(R"({"localTime":0,"CurrentTime":)" + std::to_string(serverTime) + "}",
                             "application/json");
    });
}

}  // namespace tindra::testing
