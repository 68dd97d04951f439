/*
 * Registers the endpoint that stores a player's feedback as a row in the feedback table, limiting
 * its length in characters rather than bytes.
 */
#include "client/net/FeedbackProtocol.h"
#include "protocol/ServerResponse.h"
#include "server/account/AccountCodes.h"
#include "server/account/AccountEndpoints.h"

namespace tindra::server {
namespace {

// Counts UTF-8 characters by skipping continuation bytes, whose top two bits are 10. The two bytes
// C3 A9 of one accented letter count once, because only C3 passes the test.
std::size_t CodePoints(std::string_view text) {
    std::size_t count = 0;
    for (char byte : text) {
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) ++count;
    }
    return count;
}

}  // namespace

void AddFeedbackEndpoint(EndpointRegistry& endpoints) {
    using Answer = Reply<protocol::EmptyResponse>;
    endpoints.Add<FeedbackRequest, protocol::EmptyResponse>(
        "/v1/user/feedback", TokenRule::Required,
        [](RequestContext& context, const FeedbackRequest& request) {
            // A text of exactly kFeedbackMaxCharacters is accepted, and a refusal returns before
            // anything is inserted.
            if (CodePoints(request.content) > kFeedbackMaxCharacters) {
                return Answer::Refuse(
                    kCodeFeedbackTooLong,
                    "feedback is longer than " + std::to_string(kFeedbackMaxCharacters) + " characters");
            }
            context.tx.Execute("INSERT INTO feedback (account_id, time, content) VALUES (?, ?, ?)",
                               {context.accountId, context.now, request.content});
            return Answer::Ok({});
        });
}

}  // namespace tindra::server
