#include "client/raffle/RaffleProtocol.h"
#include "server/account/Cash.h"
#include "server/account/Ledger.h"
#include "server/core/EndpointRegistry.h"
#include "server/raffle/RaffleCodes.h"
#include "server/raffle/RaffleDraws.h"
#include "server/raffle/RaffleEndpoints.h"
#include "server/raffle/RaffleRules.h"
#include "server/raffle/RaffleTickets.h"

namespace tindra::server {

void AddRaffleWinnerEndpoint(EndpointRegistry& endpoints) {
    using Answer = Reply<RaffleWinnerResponse>;
    endpoints.Add<RaffleWinnerRequest, RaffleWinnerResponse>(
        "/v1/ticket/winner", TokenRule::Required,
        [](RequestContext& context, const RaffleWinnerRequest& request) -> Answer {
            const RaffleKind* kind = FindRaffle(request.type);
            if (!kind) return Answer::Refuse(kCodeBadFields, "type must be 1, 2, 3 or 4");
            SettleRaffleDraws(context.tx, context.random, context.now);
            // The request names no draw. A client that slept through several draws asks once per draw and
            // reveals only the one it held tickets in: its unseen results come first, oldest first.
            std::int64_t drawTime = UnseenDraw(context.tx, context.accountId, kind->type)
                                        .value_or(LastDrawTime(*kind, context.now));
            std::optional<RaffleWinnerRewardInfo> result =
                DrawResult(context.tx, kind->type, drawTime, context.accountId);
            if (!result) return Answer::Refuse(kCodeRaffleNoWinner, "that draw had no tickets");
            MarkSeen(context.tx, context.accountId, kind->type, drawTime);
            RaffleItemInfo next = CurrentItem(context.tx, context.accountId, *kind, context.now);
            RaffleWinnerResponse answer;
            // With its cents: the client sets its cash balance from it.
            answer.current_cash = CashDollars(ReadBalance(context.tx, context.accountId).cashCents);
            answer.reward_info = *result;
            answer.next_info = {next.type, next.count, next.has_free, next.draw_time};
            return Answer::Ok(std::move(answer));
        });
}

}  // namespace tindra::server
