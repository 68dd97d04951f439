#include "server/core/TimeService.h"

#include "client/net/ServerTimeProtocol.h"
#include "server/core/ServerClock.h"

namespace tindra::server {

void AddTimeService(httplib::Server& http, const ServerClock& clock) {
    http.Get(kTimeServicePath, [&clock](const httplib::Request&, httplib::Response& response) {
        std::int64_t now = clock.Now();
        ServerTimeResponse answer{static_cast<float>(now), static_cast<std::int32_t>(now)};
        response.set_content(protocol::ToJsonText(answer), "application/json");
    });
}

}  // namespace tindra::server
