#include "server/testing/TestClockEndpoint.h"

#include "server/core/EnvelopeCodes.h"
#include "server/core/ServerClock.h"
#include "server/testing/SharedClock.h"
#include "server/testing/TestClockProtocol.h"

namespace tindra::server {

void AddTestClockEndpoint(EndpointRegistry& endpoints, ServerClock& clock, bool allowed) {
    using Answer = Reply<TestClockResponse>;
    endpoints.Add<TestClockRequest, TestClockResponse>(
        "/v1/test/clock", TokenRule::Required,
        [&clock, allowed](RequestContext& context, const TestClockRequest& request) {
            if (!allowed) return Answer::Refuse(kCodeTestEndpointsOff, "test endpoints are off");
            if (request.seconds < 1 || request.seconds > kMaxTestClockStep) {
                return Answer::Refuse(kCodeBadFields,
                                      "seconds must be from 1 to " + std::to_string(kMaxTestClockStep));
            }
            // In the database, so every process serving the same players moves with it.
            clock.SetSharedOffset(AdvanceSharedClock(context.tx, request.seconds));
            // The envelope's t is the request's now; it tells the new time too, so a client syncs to it.
            context.now = clock.Now();
            return Answer::Ok({context.now});
        });
}

}  // namespace tindra::server
