/*
 * Answers the time path with the clock's seconds as JSON. The handler holds a reference to the
 * clock and reads it anew for each request.
 */
#include "server/core/TimeService.h"

#include "client/net/ServerTimeProtocol.h"
#include "server/core/ServerClock.h"

namespace tindra::server {

void AddTimeService(httplib::Server& http, const ServerClock& clock, std::function<void()> beforeAnswer) {
    http.Get(kTimeServicePath, [&clock, beforeAnswer = std::move(beforeAnswer)](const httplib::Request&,
                                                                                httplib::Response& response) {
        // Runs before the clock is read, so an offset it changes already counts in this answer.
        if (beforeAnswer) beforeAnswer();
        std::int64_t now = clock.Now();
        ServerTimeResponse answer{static_cast<float>(now), static_cast<std::int32_t>(now)};
        response.set_content(protocol::ToJsonText(answer), "application/json");
    });
}

}  // namespace tindra::server
