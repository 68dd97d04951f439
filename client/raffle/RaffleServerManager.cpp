/*
 * Posts the raffle requests and hands an accepted answer back to the caller. Buying and doubling
 * also update shared state: the number of added tickets goes out through OnBuyRaffle, and the new
 * total goes into RaffleData, where the raffle cells and the earn popup read it. Asking for a
 * winner leaves that state alone.
 */
#include "client/raffle/RaffleServerManager.h"

#include "client/core/GlobalEvents.h"
#include "client/net/ServerManager.h"
#include "client/raffle/RaffleData.h"
#include "protocol/ServerResponse.h"

namespace tindra {

namespace {

// Writes the total to both places that hold it: the list item, which the earn popup and a draw
// read, and the observable that the cell's ticket text follows. With just one written the two
// would disagree. A type without an entry is skipped.
void StoreTicketCount(int32_t type, int32_t ticketCount) {
    RaffleData& data = RaffleData::Instance();
    if (RaffleItemInfo* item = data.FindItem(type)) item->count = ticketCount;
    if (ObservableValue<int32_t>* count = data.CountOf(type)) count->SetValue(ticketCount);
}

}  // namespace

engine::Task<std::optional<RaffleBuyResponse>> RaffleServerManager::OnBuyRaffle(int32_t raffleType,
                                                                                int32_t raffleBuyType,
                                                                                int32_t buyCount,
                                                                                bool block) {
    const RaffleBuyRequest request{raffleType, raffleBuyType, buyCount};
    auto envelope =
        co_await ServerManager::PostDataAsync<RaffleBuyResponse>("/v1/ticket/buy", request, block);
    if (envelope.code != protocol::kCodeOk) co_return std::nullopt;
    const RaffleBuyResponse& answer = envelope.data;
    GlobalEvents::OnBuyRaffle.Raise(answer.buy_count);
    StoreTicketCount(answer.type, answer.ticket_count);
    if (answer.task_reward && !answer.task_reward->reward_list.empty())
        GlobalEvents::OnTaskFinished.Raise(E_TaskType::Raffle, *answer.task_reward);
    // `answer` refers into the envelope, so the move has to come last.
    co_return std::move(envelope.data);
}

engine::Task<std::optional<RaffleBuyDoubleResponse>> RaffleServerManager::OnBuyDoubleRaffle(
    int32_t raffleType) {
    const RaffleBuyDoubleRequest request{raffleType};
    auto envelope = co_await ServerManager::PostDataAsync<RaffleBuyDoubleResponse>("/v1/ticket/buy/double",
                                                                                   request, true);
    if (envelope.code != protocol::kCodeOk) co_return std::nullopt;
    // The event carries the tickets added, the store takes the total: an answer with add_count 3
    // and ticket_count 6 raises 3 and stores 6.
    GlobalEvents::OnBuyRaffle.Raise(envelope.data.add_count);
    StoreTicketCount(envelope.data.type, envelope.data.ticket_count);
    co_return std::move(envelope.data);
}

engine::Task<std::optional<RaffleWinnerResponse>> RaffleServerManager::OnRequestRaffleWinner(
    int32_t raffleType) {
    const RaffleWinnerRequest request{raffleType};
    auto envelope =
        co_await ServerManager::PostDataAsync<RaffleWinnerResponse>("/v1/ticket/winner", request, false);
    if (envelope.code != protocol::kCodeOk) co_return std::nullopt;
    co_return std::move(envelope.data);
}

}  // namespace tindra
