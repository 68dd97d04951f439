/*
 * Moves scratch data between the database and its structs inside the caller's transaction, so
 * nothing here commits. The account's state is one row, read whole and written whole, which means
 * a save replaces whatever the row held. Dealt cards are rows of their own, added and deleted but
 * not updated; the card itself is kept as JSON text beside its coins and cents.
 */
#include "server/scratch/ScratchStore.h"

#include "protocol/JsonRecord.h"

namespace tindra::server {
namespace {

std::optional<std::string> OptionalText(const SqlRow& row, std::size_t column) {
    if (row.IsNull(column)) return std::nullopt;
    return row.Text(column);
}

SqlValue TextOrNull(const std::optional<std::string>& text) {
    return text ? SqlValue(*text) : SqlValue();
}

}  // namespace

ScratchState LoadScratchState(Transaction& tx, std::int64_t accountId) {
    auto row = tx.QueryOne(
        "SELECT day, used_today, batch_left, cool_down_end, egg_day, egg_left, last_action, last_action_time,"
        " last_dealt_from, last_task_reward, held_task_reward FROM scratch_state WHERE account_id = ?",
        {accountId});
    // Without a row the defaults go back; their day 0 differs from today's StartOfDay, so
    // AdvanceSupply then starts the first batch.
    ScratchState state;
    if (!row) return state;
    // Filled by position: the indexes follow the SELECT list and the braces follow ScratchSupply's
    // declaration order. Swapping two fields of the same type would still compile and mix up the
    // counters.
    state.supply = {row->Int(0),
                    static_cast<std::int32_t>(row->Int(1)),
                    static_cast<std::int32_t>(row->Int(2)),
                    row->Int(3),
                    row->Int(4),
                    static_cast<std::int32_t>(row->Int(5))};
    // The action is stored as its number, so renumbering the enumerators would change the meaning
    // of saved rows.
    state.lastAction = static_cast<E_ScratchDataUpdateMode>(row->Int(6));
    state.lastActionTime = row->Int(7);
    state.lastDealtFrom = row->Int(8);
    state.lastTaskReward = OptionalText(*row, 9);
    state.heldTaskReward = OptionalText(*row, 10);
    return state;
}

void SaveScratchState(Transaction& tx, std::int64_t accountId, const ScratchState& state) {
    const ScratchSupply& s = state.supply;
    // One statement serves the first save and later ones. A new column has to join the column
    // list, the placeholders, the values and the SET list; left out of SET, it would keep its old
    // value on existing rows.
    tx.Execute(
        "INSERT INTO scratch_state (account_id, day, used_today, batch_left, cool_down_end, egg_day,"
        " egg_left, last_action, last_action_time, last_dealt_from, last_task_reward, held_task_reward)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
        " ON CONFLICT (account_id) DO UPDATE SET day = excluded.day, used_today = excluded.used_today,"
        " batch_left = excluded.batch_left, cool_down_end = excluded.cool_down_end,"
        " egg_day = excluded.egg_day, egg_left = excluded.egg_left, last_action = excluded.last_action,"
        " last_action_time = excluded.last_action_time, last_dealt_from = excluded.last_dealt_from,"
        " last_task_reward = excluded.last_task_reward, held_task_reward = excluded.held_task_reward",
        {accountId, s.day, s.usedToday, s.batchLeft, s.coolDownEnd, s.eggDay, s.eggLeft,
         static_cast<std::int32_t>(state.lastAction), state.lastActionTime, state.lastDealtFrom,
         TextOrNull(state.lastTaskReward), TextOrNull(state.heldTaskReward)});
}

std::vector<DealtCard> DealtCards(Transaction& tx, std::int64_t accountId, std::int64_t fromId) {
    std::vector<DealtCard> cards;
    // `fromId` is included: with cards 7, 8 and 9, passing 8 returns 8 and 9.
    for (const SqlRow& row : tx.Query("SELECT id, card, coins, cash_cents FROM scratch_cards"
                                      " WHERE account_id = ? AND id >= ? ORDER BY id",
                                      {accountId, fromId})) {
        DealtCard card{
            row.Int(0),
            {protocol::FromJsonText<ScratchProtocol::CardInfo>(row.Text(1)), row.Int(2), row.Int(3)}};
        cards.push_back(std::move(card));
    }
    return cards;
}

std::int32_t CountDealtCards(Transaction& tx, std::int64_t accountId) {
    auto row = tx.QueryOne("SELECT COUNT(*) FROM scratch_cards WHERE account_id = ?", {accountId});
    // COUNT(*) yields a row even for no cards, so the row is read without a check.
    return static_cast<std::int32_t>(row->Int(0));
}

std::int64_t AddDealtCard(Transaction& tx, std::int64_t accountId, const DrawnCard& card) {
    tx.Execute("INSERT INTO scratch_cards (account_id, card, coins, cash_cents) VALUES (?, ?, ?, ?)",
               {accountId, protocol::ToJsonText(card.card), card.coins, card.cents});
    // Has to follow the insert directly, since another insert in between would change the id
    // reported.
    return tx.LastInsertId();
}

void RemoveDealtCard(Transaction& tx, std::int64_t cardId) {
    // The id alone selects the row; an id already gone deletes nothing.
    tx.Execute("DELETE FROM scratch_cards WHERE id = ?", {cardId});
}

void RemoveDealtCards(Transaction& tx, std::int64_t accountId) {
    tx.Execute("DELETE FROM scratch_cards WHERE account_id = ?", {accountId});
}

}  // namespace tindra::server
