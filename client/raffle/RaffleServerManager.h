#pragma once

#include <cstdint>
#include <optional>

#include "client/raffle/RaffleProtocol.h"
#include "engine/async/Task.h"

namespace tindra {

/// The raffles' three exchanges with the game server. A refused request (non-zero code) hands back
/// nothing and changes and raises nothing; transport and token errors propagate to the caller.
class RaffleServerManager {
public:
    /// Buys tickets with coins (buy type 1) or takes the free entry (buy type 0, count 0). Raises
    /// OnBuyRaffle(buy_count), stores the ticket count, and OnTaskFinished(Raffle) for a task reward with
    /// items. The coin balance is left to the caller.
    static engine::Task<std::optional<RaffleBuyResponse>> OnBuyRaffle(int32_t raffleType,
                                                                      int32_t raffleBuyType, int32_t buyCount,
                                                                      bool block);
    /// Doubles the last purchase; raises OnBuyRaffle(add_count) and stores the ticket count. The caller
    /// raises the task event once its popup is open.
    static engine::Task<std::optional<RaffleBuyDoubleResponse>> OnBuyDoubleRaffle(int32_t raffleType);
    /// Who won the raffle's oldest draw the player has not seen; changes nothing here.
    static engine::Task<std::optional<RaffleWinnerResponse>> OnRequestRaffleWinner(int32_t raffleType);
};

}  // namespace tindra
