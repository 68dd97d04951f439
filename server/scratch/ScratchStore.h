#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/scratch/ScratchProtocol.h"
#include "server/core/storage/Transaction.h"
#include "server/scratch/ScratchPrizeTable.h"
#include "server/scratch/ScratchSupply.h"

// The scratch tables: one state row per account and the cards dealt but not yet finished or discarded.
// Every function works inside the caller's transaction.

namespace tindra::server {

/// An account's scratch state: the supply and what the last settling action answered, so that a repeat
/// of it gets the same answer.
struct ScratchState {
    ScratchSupply supply;
    E_ScratchDataUpdateMode lastAction = E_ScratchDataUpdateMode::Get;  // Get: none since the day began
    std::int64_t lastActionTime = 0;
    std::int64_t lastDealtFrom = 0;             // first card id the last action dealt; 0 when none
    std::optional<std::string> lastTaskReward;  // the TaskReward JSON the last action answered
    std::optional<std::string> heldTaskReward;  // a level reward waiting for an answer that carries cards

    bool operator==(const ScratchState&) const = default;
};

/// A dealt card with its id; ids grow in dealing order.
struct DealtCard {
    std::int64_t id = 0;
    DrawnCard drawn;
};

/// The account's state; a fresh one (day 0) before its first scratch exchange.
ScratchState LoadScratchState(Transaction& tx, std::int64_t accountId);
/// Writes the whole state row, creating it on the first exchange.
void SaveScratchState(Transaction& tx, std::int64_t accountId, const ScratchState& state);

/// The account's dealt cards from id `fromId` on, in dealing order.
std::vector<DealtCard> DealtCards(Transaction& tx, std::int64_t accountId, std::int64_t fromId = 0);
/// How many cards the account has dealt (without decoding them).
std::int32_t CountDealtCards(Transaction& tx, std::int64_t accountId);
/// Deals `card` after the others; its id.
std::int64_t AddDealtCard(Transaction& tx, std::int64_t accountId, const DrawnCard& card);
/// Drops one dealt card (finished or discarded).
void RemoveDealtCard(Transaction& tx, std::int64_t cardId);
/// Drops all the account's dealt cards (they expire with the day).
void RemoveDealtCards(Transaction& tx, std::int64_t accountId);

}  // namespace tindra::server
