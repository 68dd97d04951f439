/*
 * Registers the two lotto endpoints: one stores a ticket for the open issue, the other reveals a
 * drawn issue and pays its prizes. Both handlers work through the request's context, so tickets,
 * ledger and balance are read and written in the same transaction. A ticket is stored as text by
 * the first endpoint and parsed back from it when PayIssue scores it. Refusals mostly return as
 * answers with the current issue attached, but a prize over the token limit is thrown.
 */
#include "server/lotto/LottoEndpoints.h"

#include <algorithm>
#include <stdexcept>

#include "client/lotto/LottoProtocol.h"
#include "server/account/Cash.h"
#include "server/account/Ledger.h"
#include "server/core/EndpointRegistry.h"
#include "server/lotto/LottoCodes.h"
#include "server/lotto/LottoIssues.h"
#include "server/lotto/LottoRules.h"
#include "server/lotto/LottoTicket.h"
#include "server/rewards/RewardCodes.h"
#include "server/tasks/TaskService.h"

namespace tindra::server {
namespace {

// The table needs a row for each score a ticket can reach, losing ones too, with amount 0. A
// missing row is a mistake in the table and not in the request, hence the logic_error.
const LottoPrize& PrizeFor(std::int32_t score) {
    auto prize = std::find_if(kLottoPrizes.begin(), kLottoPrizes.end(),
                              [score](const LottoPrize& row) { return row.score == score; });
    if (prize == kLottoPrizes.end()) throw std::logic_error("the lotto prize table misses a score");
    return *prize;
}

/// Scores the caller's tickets of the issue and pays their prizes in one ledger row.
LottoWinnerResultInfo PayIssue(RequestContext& context, std::int64_t drawTime) {
    LottoWinnerResultInfo result;
    // The numbers must be known before the loop, which scores each ticket against them.
    result.win_number = IssueNumbers(context.tx, context.random, drawTime);
    result.win_jackpot = static_cast<std::int32_t>(kLottoJackpotDollars);
    std::int64_t coins = 0;
    std::int64_t cents = 0;
    // Kind 1 adds to the cents and any other kind to the coins. With one ticket winning 250 of
    // kind 1 and another winning 40 of a different kind, the loop ends with cents = 250 and coins
    // = 40, and one Credit call pays both. A ticket without a prize does not appear in
    // reward_list.
    for (const std::string& text : TicketsIn(context.tx, context.accountId, drawTime)) {
        const LottoPrize& prize = PrizeFor(TicketScore(ParseTicketText(text), result.win_number));
        if (prize.amount == 0) continue;
        (prize.kind == 1 ? cents : coins) += prize.amount;
        float reward = prize.kind == 1 ? CashDollars(prize.amount) : static_cast<float>(prize.amount);
        result.reward_list.push_back({prize.level, prize.score, prize.kind, reward});
    }
    // Throwing leaves the handler before MarkRevealed, so a refused prize does not use up the
    // tickets. The sums stay integers up to here and become floats only for the answer.
    if (!Credit(context, coins, cents, "lotto.prize")) {
        throw EndpointRefusal(kCodePrizeOverTokenLimit, "the prize would exceed the token limit");
    }
    result.coin_reward = static_cast<float>(coins);
    result.cash_reward = CashDollars(cents);
    return result;
}

}  // namespace

void AddLottoNumberEndpoint(EndpointRegistry& endpoints, TaskService& tasks) {
    using Answer = Reply<LottoNumberResponse>;
    // The handler keeps a reference to tasks, so the service must live as long as the registry can
    // call it.
    endpoints.Add<LottoNumberRequest, LottoNumberResponse>(
        "/v1/lotto/number", TokenRule::Required,
        [&tasks](RequestContext& context, const LottoNumberRequest& request) -> Answer {
            // Worked out once and used for all steps, so the checks, the stored ticket and the
            // returned info concern the same issue.
            std::int64_t drawTime = OpenIssueDrawTime(context.now);
            // The client takes any refusal but 1007 as accepted and adopts the issue it carries, so every
            // refusal carries the caller's real tickets.
            auto refuse = [&](std::int32_t code, std::string msg) {
                return Answer::Refuse(code, std::move(msg),
                                      {std::nullopt, IssueInfo(context.tx, context.accountId, drawTime)});
            };
            if (auto problem = TicketProblem(request.number)) return refuse(kCodeLottoBadTicket, *problem);
            if (IssueClosed(drawTime, context.now)) {
                return refuse(kCodeLottoIssueClosed, "the issue takes no more tickets before its draw");
            }
            // The limit is checked before storing: a caller with one ticket less than the limit
            // may add the last one, a caller at the limit is refused. Check and store must stay in
            // one transaction, or two requests could both pass on the same count.
            if (TicketsIn(context.tx, context.accountId, drawTime).size() >= std::size_t{kLottoMaxTickets}) {
                return refuse(kCodeLottoTicketLimit, "ticket limit of the issue reached");
            }
            StoreTicket(context.tx, context.accountId, drawTime, TicketText(request.number));
            LottoNumberResponse answer;
            answer.task_reward = tasks.RecordPlay(context, E_TaskType::Lotto);
            // Read after StoreTicket, so the info already contains the new ticket.
            answer.lotto_info = IssueInfo(context.tx, context.accountId, drawTime);
            return Answer::Ok(std::move(answer));
        });
}

void AddLottoWinnerEndpoint(EndpointRegistry& endpoints) {
    using Answer = Reply<LottoWinnerResponse>;
    endpoints.Add<LottoWinnerRequest, LottoWinnerResponse>(
        "/v1/lotto/winner", TokenRule::Required,
        [](RequestContext& context, const LottoWinnerRequest&) -> Answer {
            // One call reveals one issue. A caller with tickets in several drawn issues has to
            // call again for each.
            std::optional<std::int64_t> drawTime =
                UnrevealedIssue(context.tx, context.accountId, context.now);
            if (!drawTime) {
                LottoWinnerResponse answer;
                // Nothing is written on this path; the client still gets the issue it should show
                // next.
                answer.next_info = IssueInfo(context.tx, context.accountId,
                                             ShownIssue(context.tx, context.accountId, context.now));
                return Answer::Refuse(kCodeLottoNothingToReveal, "no drawn tickets to reveal",
                                      std::move(answer));
            }
            LottoWinnerResponse answer;
            answer.result = PayIssue(context, *drawTime);
            // Marking follows the payment in the same transaction, so the two are kept or lost
            // together. Without the mark the next call would find this issue again and pay it
            // twice.
            MarkRevealed(context.tx, context.accountId, *drawTime);
            // Read back after PayIssue, so the balance includes the prize just credited.
            Balance balance = ReadBalance(context.tx, context.accountId);
            answer.user_info = {static_cast<std::int32_t>(balance.coins), CashDollars(balance.cashCents)};
            // ShownIssue is asked after MarkRevealed, so its choice is made with this issue
            // already revealed.
            answer.next_info = IssueInfo(context.tx, context.accountId,
                                         ShownIssue(context.tx, context.accountId, context.now));
            return Answer::Ok(std::move(answer));
        });
}

}  // namespace tindra::server
