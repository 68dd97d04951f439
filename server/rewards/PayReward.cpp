/*
 * Turns a refused credit into an exception, so callers can use the returned balance unchecked.
 */
#include "server/rewards/PayReward.h"

#include "server/core/EndpointReply.h"
#include "server/rewards/RewardCodes.h"

namespace tindra::server {

Balance PayReward(RequestContext& context, std::int64_t coins, std::int64_t cents, std::string_view reason) {
    std::optional<Balance> balance = Credit(context, coins, cents, reason);
    // The rollback also restores earlier writes of the request, such as the card Settle removes
    // before paying.
    if (!balance) throw EndpointRefusal(kCodeBalanceLimit, "token balance at its limit");
    return *balance;
}

}  // namespace tindra::server
