/*
 * Maps the task tables to small structs, one SQL statement per function. Rows appear only when
 * there is something to store, so the loaders turn a missing row into zeros and the writers insert
 * or update in one step. A level claim is inserted open, found by OldestLevelClaim and closed by
 * MarkLevelClaimed.
 */
#include "server/tasks/TaskStore.h"

namespace tindra::server {

TaskTrackState LoadTaskTrack(Transaction& tx, std::int64_t accountId, E_TaskType type) {
    auto row = tx.QueryOne("SELECT levels_done, plays FROM task_tracks WHERE account_id = ? AND type = ?",
                           {accountId, static_cast<std::int32_t>(type)});
    if (!row) return {};
    return {static_cast<std::int32_t>(row->Int(0)), static_cast<std::int32_t>(row->Int(1))};
}

// Overwrites both values, so the caller passes the complete new progress, not a difference.
void SaveTaskTrack(Transaction& tx, std::int64_t accountId, E_TaskType type, const TaskTrackState& state) {
    tx.Execute(
        "INSERT INTO task_tracks (account_id, type, levels_done, plays) VALUES (?, ?, ?, ?)"
        " ON CONFLICT (account_id, type) DO UPDATE SET levels_done = excluded.levels_done,"
        " plays = excluded.plays",
        {accountId, static_cast<std::int32_t>(type), state.levelsDone, state.plays});
}

TaskTotals LoadTaskTotals(Transaction& tx, std::int64_t accountId) {
    auto row =
        tx.QueryOne("SELECT points, jackpot_claimed FROM task_totals WHERE account_id = ?", {accountId});
    if (!row) return {};
    return {static_cast<std::int32_t>(row->Int(0)), row->Int(1) != 0};
}

// The first point creates the row, with jackpot_claimed at its default of 0; later ones add to the
// stored value and leave that flag alone.
void AddLuckyPoint(Transaction& tx, std::int64_t accountId) {
    tx.Execute(
        "INSERT INTO task_totals (account_id, points) VALUES (?, 1)"
        " ON CONFLICT (account_id) DO UPDATE SET points = task_totals.points + 1",
        {accountId});
}

// A plain update: without a totals row it changes nothing.
void MarkJackpotClaimed(Transaction& tx, std::int64_t accountId) {
    tx.Execute("UPDATE task_totals SET jackpot_claimed = 1 WHERE account_id = ?", {accountId});
}

// With 7 points and three accounts above 7 the rank is 4. Equal totals share a rank, and an
// account without a row still gets one, behind everybody who has points.
std::int32_t LuckyPointsRank(Transaction& tx, std::int32_t points) {
    auto row = tx.QueryOne("SELECT COUNT(*) FROM task_totals WHERE points > ?", {points});
    return 1 + static_cast<std::int32_t>(row->Int(0));
}

// claimed_at is left out and so stays null, which is what marks the claim as open.
void AddLevelClaim(Transaction& tx, std::int64_t accountId, E_TaskType type, std::int32_t level,
                   std::int64_t time) {
    tx.Execute("INSERT INTO task_level_claims (account_id, type, level, finished_at) VALUES (?, ?, ?, ?)",
               {accountId, static_cast<std::int32_t>(type), level, time});
}

std::optional<TaskLevelClaim> OldestLevelClaim(Transaction& tx, std::int64_t accountId) {
    auto row = tx.QueryOne(
        "SELECT id, type, level FROM task_level_claims WHERE account_id = ? AND claimed_at IS NULL"
        " ORDER BY id LIMIT 1",
        {accountId});
    if (!row) return std::nullopt;
    return TaskLevelClaim{row->Int(0), static_cast<E_TaskType>(row->Int(1)),
                          static_cast<std::int32_t>(row->Int(2))};
}

// Once claimed_at is set, OldestLevelClaim skips this row and the next claim comes up.
void MarkLevelClaimed(Transaction& tx, std::int64_t claimId, std::int64_t time) {
    tx.Execute("UPDATE task_level_claims SET claimed_at = ? WHERE id = ?", {time, claimId});
}

}  // namespace tindra::server
