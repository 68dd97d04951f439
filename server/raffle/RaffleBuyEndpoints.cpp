/*
 * Handles the two requests that add tickets to a raffle's coming draw: buying, free or with
 * tokens, and doubling the last purchase. Both first settle the draws that are due, then change
 * the caller's entry for the next draw time, save it and report the added tickets to the task
 * service. AddBoughtTickets changes the entry only in memory, so its caller must save it
 * afterwards. StorePurchase leaves the record that doubling looks for.
 */
#include <vector>

#include "client/raffle/RaffleProtocol.h"
#include "server/account/Ledger.h"
#include "server/core/EndpointRegistry.h"
#include "server/core/ServerRandom.h"
#include "server/raffle/RaffleCodes.h"
#include "server/raffle/RaffleDraws.h"
#include "server/raffle/RaffleEndpoints.h"
#include "server/raffle/RaffleRules.h"
#include "server/raffle/RaffleTickets.h"
#include "server/tasks/TaskService.h"

namespace tindra::server {
namespace {

constexpr std::int32_t kBuyFree = 0;
constexpr std::int32_t kBuyWithCoins = 1;

/// The raffle a request names; a refusal for any type but 1..4.
const RaffleKind& RequestedRaffle(std::int32_t type) {
    const RaffleKind* kind = FindRaffle(type);
    if (!kind) throw EndpointRefusal(kCodeBadFields, "type must be 1, 2, 3 or 4");
    return *kind;
}

/// Tickets added by the request; changes `entry` and, for a purchase, the tokens.
std::int32_t AddBoughtTickets(RequestContext& context, const RaffleKind& kind,
                              const RaffleBuyRequest& request, std::int64_t drawTime, RaffleEntry& entry) {
    if (request.buy_type == kBuyFree) {
        if (entry.hasFree) throw EndpointRefusal(kCodeRaffleFreeUsed, "free entry of this draw already used");
        static const std::vector<double> weights(kFreeEntryWeights.begin(), kFreeEntryWeights.end());
        // The weights sum to 100, so a single ticket has a 30 in 100 chance; a drawn index of 2
        // gives 3 tickets.
        auto tickets = static_cast<std::int32_t>(context.random.Weighted(weights) + 1);
        entry.hasFree = 1;
        entry.count += tickets;
        return tickets;
    }
    // This must come before the payment: a negative count would turn the charge into a credit.
    if (request.count < 1) throw EndpointRefusal(kCodeBadFields, "count must be at least 1");
    if (request.count > kind.maxBuyCount) {
        throw EndpointRefusal(kCodeRaffleBuyTooMany, "more tickets than one purchase allows");
    }
    // Only coin purchases count here, not free or doubled tickets. In the hourly raffle, with a
    // limit of 50 and 45 bought, 5 more pass and 6 are refused.
    if (entry.bought + request.count > kind.maxCount) {
        throw EndpointRefusal(kCodeRaffleDrawLimit, "ticket limit of this draw reached");
    }
    // The price is widened to 64 bits before multiplying; 10 hourly tickets at 10 tokens each
    // charge 100.
    if (!Credit(context, -std::int64_t{kind.price} * request.count, 0, "raffle.buy")) {
        throw EndpointRefusal(kCodeRaffleNotEnoughCoins, "not enough tokens for the tickets");
    }
    // The free branch has returned by now, so free tickets are not stored as a purchase and cannot
    // be doubled.
    StorePurchase(context.tx, context.accountId, kind.type, drawTime, request.count);
    entry.bought += request.count;
    entry.count += request.count;
    return request.count;
}

}  // namespace

void AddRaffleBuyEndpoint(EndpointRegistry& endpoints, TaskService& tasks) {
    endpoints.Add<RaffleBuyRequest, RaffleBuyResponse>(
        "/v1/ticket/buy", TokenRule::Required,
        [&tasks](RequestContext& context, const RaffleBuyRequest& request) -> Reply<RaffleBuyResponse> {
            const RaffleKind& kind = RequestedRaffle(request.type);
            // AddBoughtTickets treats everything but kBuyFree as a purchase, so other values have
            // to stop here.
            if (request.buy_type != kBuyFree && request.buy_type != kBuyWithCoins) {
                return Reply<RaffleBuyResponse>::Refuse(kCodeBadFields, "buy_type must be 0 or 1");
            }
            SettleRaffleDraws(context.tx, context.random, context.now);
            std::int64_t drawTime = NextDrawTime(kind, context.now);
            RaffleEntry entry = LoadEntry(context.tx, context.accountId, kind.type, drawTime);
            std::int32_t added = AddBoughtTickets(context, kind, request, drawTime, entry);
            SaveEntry(context.tx, context.accountId, kind.type, drawTime, entry);
            RaffleBuyResponse answer{kind.type, request.buy_type, added, 0, entry.count, {}};
            answer.task_reward = tasks.RecordPlay(context, E_TaskType::Raffle, added);
            // Read after RecordPlay, so tokens it may credit as a task reward are already in the
            // answer.
            answer.current_coins =
                static_cast<std::int32_t>(ReadBalance(context.tx, context.accountId).coins);
            return Reply<RaffleBuyResponse>::Ok(std::move(answer));
        });
}

void AddRaffleDoubleEndpoint(EndpointRegistry& endpoints, TaskService& tasks) {
    using Answer = Reply<RaffleBuyDoubleResponse>;
    endpoints.Add<RaffleBuyDoubleRequest, RaffleBuyDoubleResponse>(
        "/v1/ticket/buy/double", TokenRule::Required,
        [&tasks](RequestContext& context, const RaffleBuyDoubleRequest& request) -> Answer {
            const RaffleKind& kind = RequestedRaffle(request.type);
            SettleRaffleDraws(context.tx, context.random, context.now);
            std::int64_t drawTime = NextDrawTime(kind, context.now);
            // The search is tied to the next draw time, so a purchase can no longer be doubled
            // once its own draw is due.
            std::optional<RafflePurchase> purchase =
                LastPurchase(context.tx, context.accountId, kind.type, drawTime);
            if (!purchase)
                return Answer::Refuse(kCodeRaffleNothingToDouble, "no purchase in this draw to double");
            if (purchase->doubled)
                return Answer::Refuse(kCodeRaffleAlreadyDoubled, "purchase already doubled");
            MarkDoubled(context.tx, purchase->id);
            RaffleEntry entry = LoadEntry(context.tx, context.accountId, kind.type, drawTime);
            // The entry's bought field stays as it is, so doubling does not use up the purchase
            // limit: after buying 10 tickets, count becomes 20 and bought stays 10.
            entry.count += purchase->count;
            SaveEntry(context.tx, context.accountId, kind.type, drawTime, entry);
            RaffleBuyDoubleResponse answer{kind.type, 0, purchase->count, entry.count, {}};
            answer.task_reward = tasks.RecordPlay(context, E_TaskType::Raffle, purchase->count);
            answer.current_coins =
                static_cast<std::int32_t>(ReadBalance(context.tx, context.accountId).coins);
            return Answer::Ok(std::move(answer));
        });
}

}  // namespace tindra::server
