/*
 * Runs one wheel spin as a single request: load the counters, take the price, draw a slot by
 * weight, pay it, save the counters, then record the play and answer. PayForSpin and PaySlot
 * change the same in-memory WheelState, and nothing of it is stored until SaveWheelState. A
 * refusal thrown by either skips that save.
 */
#include "server/spin/WheelSpinEndpoint.h"

#include <vector>

#include "client/spin/WheelServerProtocol.h"
#include "server/account/Cash.h"
#include "server/account/Ledger.h"
#include "server/core/EndpointRegistry.h"
#include "server/core/ServerRandom.h"
#include "server/rewards/RewardCodes.h"
#include "server/spin/WheelCodes.h"
#include "server/spin/WheelRules.h"
#include "server/spin/WheelState.h"
#include "server/tasks/TaskService.h"

namespace tindra::server {
namespace {

using Answer = Reply<SpinWheelResponse>;

/// Takes the spin's price from the counters (and the tokens, for a coin spin); a refusal when the
/// caller has none of that kind left.
void PayForSpin(RequestContext& context, WheelSpinType type, WheelState& state) {
    switch (type) {
        case WheelSpinType::Free:
            if (state.freeCount <= 0) throw EndpointRefusal(kCodeNoFreeSpins, "no free spins left today");
            --state.freeCount;
            return;
        case WheelSpinType::RV:
            if (state.rvCount <= 0) throw EndpointRefusal(kCodeNoVideoSpins, "no video spins available");
            --state.rvCount;
            // Called after the decrement, so that it sees the count this spin leaves.
            StartCoolDownIfDue(state, context.now);
            return;
        case WheelSpinType::Coin:
            // This counter counts up while the other two count down: at 9 the tenth spin goes
            // through, at 10 the next is refused.
            if (state.coinSpinCount >= kWheelConfig.coin_spin_max) {
                throw EndpointRefusal(kCodeCoinSpinsUsedUp, "coin spins used up today");
            }
            // The price is a negative credit; an empty result means that the balance can't cover
            // it.
            if (!Credit(context, -kWheelConfig.coin_spin_cosh, 0, "wheel.coin_spin")) {
                throw EndpointRefusal(kCodeSpinNotEnoughCoins, "not enough tokens for a coin spin");
            }
            ++state.coinSpinCount;
            return;
    }
}

/// Pays the slot: tokens and cash through the ledger, free spins onto today's free count.
void PaySlot(RequestContext& context, const WheelSlot& slot, WheelState& state) {
    if (slot.kind == SpinRewardType::FreeSpin) {
        // Not capped at the daily allowance: a first free spin that lands on the two-spin slot
        // goes from 3 to 2 to 4.
        state.freeCount += static_cast<std::int32_t>(slot.amount);
        return;
    }
    bool coins = slot.kind == SpinRewardType::Coin;
    // The amount goes to one side only, as tokens or as cents, and the other side gets 0.
    if (!Credit(context, coins ? slot.amount : 0, coins ? 0 : slot.amount, "wheel.prize")) {
        throw EndpointRefusal(kCodePrizeOverTokenLimit, "the prize would exceed the token limit");
    }
}

// Keeps the order of kWheelSlots, because the index drawn from these weights picks the slot there.
std::vector<double> SlotWeights() {
    std::vector<double> weights;
    for (const WheelSlot& slot : kWheelSlots) weights.push_back(slot.weight);
    return weights;
}

}  // namespace

void AddWheelSpinEndpoint(EndpointRegistry& endpoints, TaskService& tasks) {
    endpoints.Add<SpinWheelRequest, SpinWheelResponse>(
        "/v1/wheel/spin", TokenRule::Required,
        [&tasks, weights = SlotWeights()](RequestContext& context,
                                          const SpinWheelRequest& request) -> Answer {
            // Must come before the cast: PayForSpin has no default case, so an unknown type would
            // take no price and still spin.
            if (request.type < 0 || request.type > 2)
                return Answer::Refuse(kCodeBadFields, "type must be 0, 1 or 2");
            WheelState state = LoadWheelState(context.tx, context.accountId, context.now);
            PayForSpin(context, static_cast<WheelSpinType>(request.type), state);
            std::size_t index = context.random.Weighted(weights);
            const WheelSlot& slot = kWheelSlots[index];
            PaySlot(context, slot, state);
            // Saved after the prize, so that free spins just won are stored together with the
            // price taken.
            SaveWheelState(context.tx, context.accountId, state);

            SpinWheelResponse answer;
            answer.task_reward = tasks.RecordPlay(context, E_TaskType::LuckySpin);
            // Read after the price, the prize and RecordPlay, so the answer shows the balance as
            // it stands at the end.
            Balance balance = ReadBalance(context.tx, context.accountId);
            answer.user_info = {static_cast<std::int32_t>(balance.coins), CashDollars(balance.cashCents),
                                state.freeCount, state.rvCount};
            // Cash in whole dollars here; the client lands on reward_index and reads the slot's own amount.
            std::int64_t whole = slot.kind == SpinRewardType::Cash ? slot.amount / 100 : slot.amount;
            // Integer division makes a 10 or 50 cent slot 0 and the 100 cent slot 1; tokens and
            // free spins pass unchanged.
            answer.result =
                WheelRewardResult{static_cast<std::int32_t>(index), static_cast<std::int32_t>(whole),
                                  static_cast<std::int32_t>(slot.kind)};
            answer.wheel_info = ToCurrentInfo(state, context.now);
            return Answer::Ok(std::move(answer));
        });
}

}  // namespace tindra::server
