#include "server/scratch/ScratchActions.h"

#include <algorithm>

#include "protocol/JsonRecord.h"
#include "server/account/Cash.h"
#include "server/account/Ledger.h"
#include "server/core/EnvelopeCodes.h"
#include "server/rewards/CashTimesOffers.h"
#include "server/rewards/PayReward.h"
#include "server/scratch/ScratchCodes.h"
#include "server/tasks/TaskService.h"

namespace tindra::server {
namespace {

using ScratchProtocol::ScratchResponse;
constexpr const ScratchRules& kRules = kScratchRules;

// Deals cards until as many are decided ahead as the rules want, never more than are left, so the cards
// the client queues are always cards it may still play. The first new card's id, 0 when none.
std::int64_t Deal(RequestContext& c, const ScratchState& state) {
    const std::int32_t dealt = CountDealtCards(c.tx, c.accountId);
    const std::int32_t wanted = std::min(kRules.dealtCards, state.supply.CardsLeft());
    std::int64_t firstNew = 0;
    for (std::int32_t count = dealt; count < wanted; ++count) {
        std::int64_t id = AddDealtCard(c.tx, c.accountId, DrawScratchCard(c.random));
        if (firstNew == 0) firstNew = id;
    }
    return firstNew;
}

std::vector<DealtCard> CardsFrom(RequestContext& c, std::int64_t fromId) {
    if (fromId == 0) return {};
    return DealtCards(c.tx, c.accountId, fromId);
}

ScratchResponse Response(RequestContext& c, const ScratchState& state, const std::vector<DealtCard>& cards) {
    ScratchResponse response;
    response.scratch_info = SupplyInfo(state.supply, c.now, kRules);
    Balance balance = ReadBalance(c.tx, c.accountId);
    response.user_info = {static_cast<std::int32_t>(balance.coins), CashDollars(balance.cashCents),
                          state.supply.CardsLeft()};
    for (const DealtCard& card : cards) response.card_list.push_back(card.drawn.card);
    return response;
}

std::optional<TaskReward> ParseReward(const std::optional<std::string>& json) {
    if (!json) return std::nullopt;
    return protocol::FromJsonText<TaskReward>(*json);
}

bool IsRepeat(const ScratchState& state, E_ScratchDataUpdateMode mode, std::int64_t now) {
    return state.lastAction != E_ScratchDataUpdateMode::Get && state.lastAction == mode &&
           now - state.lastActionTime < kRules.replaySeconds;
}

}  // namespace

ScratchState CurrentScratchState(RequestContext& c) {
    ScratchState state = LoadScratchState(c.tx, c.accountId);
    if (AdvanceSupply(state.supply, c.now, kRules)) {
        RemoveDealtCards(c.tx, c.accountId);
        state.lastAction = E_ScratchDataUpdateMode::Get;
        state.lastActionTime = 0;
        state.lastDealtFrom = 0;
        state.lastTaskReward.reset();
    }
    return state;
}

Reply<ScratchResponse> ScratchActions::Handle(RequestContext& c,
                                              const ScratchProtocol::ScratchRequest& request) {
    if (request.action < 0 ||
        request.action > static_cast<std::int32_t>(E_ScratchDataUpdateMode::EasterEgg)) {
        return Answer::Refuse(kCodeBadFields, "action must be 0 (get), 1 (finish), 2 (discard) or 3 (egg)");
    }
    const auto mode = static_cast<E_ScratchDataUpdateMode>(request.action);
    ScratchState state = CurrentScratchState(c);
    Answer answer;
    if (mode == E_ScratchDataUpdateMode::Get) {
        Deal(c, state);
        answer = Answer::Ok(Response(c, state, DealtCards(c.tx, c.accountId)));
    } else if (IsRepeat(state, mode, c.now)) {
        answer = Repeat(c, state);
    } else if (mode == E_ScratchDataUpdateMode::EasterEgg) {
        answer = EasterEgg(c, state);
    } else {
        answer = Settle(c, state, mode);
    }
    // A Get with its cards already dealt changes nothing, and then the request stays a read.
    if (answer.code == kCodeOk && state != LoadScratchState(c.tx, c.accountId))
        SaveScratchState(c.tx, c.accountId, state);
    return answer;
}

ScratchActions::Answer ScratchActions::Settle(RequestContext& c, ScratchState& state,
                                              E_ScratchDataUpdateMode mode) {
    std::vector<DealtCard> cards = DealtCards(c.tx, c.accountId);
    if (cards.empty()) return Answer::Refuse(kCodeNoCard, "no card to settle");
    // The client plays the cards in the order they were dealt, so the oldest is the one on screen.
    const DealtCard& card = cards.front();
    RemoveDealtCard(c.tx, card.id);
    UseCard(state.supply, c.now, kRules);
    std::optional<TaskReward> reward;
    if (mode == E_ScratchDataUpdateMode::Finish) {
        PayReward(c, card.drawn.coins, card.drawn.cents, "scratch.finish");
        m_CashTimes.Offer(c, card.drawn.cents);
        reward = m_Tasks.RecordPlay(c, E_TaskType::Scratch);
    }
    const std::int64_t dealtFrom = Deal(c, state);
    ScratchResponse response = Response(c, state, CardsFrom(c, dealtFrom));
    // The client reads task_reward once per card of the answer; a level reward in an answer without
    // cards is held and sent again with the next settled card's answer that has one.
    response.task_reward = reward;
    if (reward && response.card_list.empty()) {
        if (!state.heldTaskReward) state.heldTaskReward = protocol::ToJsonText(*reward);
    } else if (!reward && !response.card_list.empty() && state.heldTaskReward) {
        response.task_reward = ParseReward(state.heldTaskReward);
        state.heldTaskReward.reset();
    }
    state.lastAction = mode;
    state.lastActionTime = c.now;
    state.lastDealtFrom = dealtFrom;
    state.lastTaskReward.reset();
    if (response.task_reward) state.lastTaskReward = protocol::ToJsonText(*response.task_reward);
    return Answer::Ok(std::move(response));
}

ScratchActions::Answer ScratchActions::EasterEgg(RequestContext& c, ScratchState& state) {
    if (EggTakenToday(state.supply, c.now))
        return Answer::Refuse(kCodeEggTaken, "easter egg already taken today");
    if (state.supply.CardsLeft() > 0) return Answer::Refuse(kCodeEggWithCardsLeft, "cards are still left");
    TakeEgg(state.supply, c.now, kRules);
    Deal(c, state);
    state.lastAction = E_ScratchDataUpdateMode::EasterEgg;
    state.lastActionTime = c.now;
    state.lastDealtFrom = 0;
    state.lastTaskReward.reset();
    return Answer::Ok(Response(c, state, DealtCards(c.tx, c.accountId)));
}

// The request names no card, so the client resending an exchange whose answer it lost looks like the
// next card's; no card is scratched within replaySeconds, so such a repeat gets the first answer again
// (with any card dealt since) and settles nothing.
ScratchActions::Answer ScratchActions::Repeat(RequestContext& c, ScratchState& state) {
    const std::int64_t newFrom = Deal(c, state);
    if (state.lastAction == E_ScratchDataUpdateMode::EasterEgg) {
        return Answer::Ok(Response(c, state, DealtCards(c.tx, c.accountId)));
    }
    std::int64_t from = state.lastDealtFrom;
    if (from == 0 || (newFrom != 0 && newFrom < from)) from = newFrom;
    ScratchResponse response = Response(c, state, CardsFrom(c, from));
    response.task_reward = ParseReward(state.lastTaskReward);
    return Answer::Ok(std::move(response));
}

}  // namespace tindra::server
