#pragma once

#include <cstdint>
#include <optional>

#include "client/tasks/TaskProtocol.h"
#include "server/core/storage/Transaction.h"

// The task tables: progress per track, lucky points and the jackpot, and the finished levels waiting for
// their reward claim. Every function works inside the caller's transaction.

namespace tindra::server {

/// A track's progress: levels finished and plays counted towards the next one.
struct TaskTrackState {
    std::int32_t levelsDone = 0;
    std::int32_t plays = 0;
};

/// The account's lucky points and whether the jackpot was claimed.
struct TaskTotals {
    std::int32_t points = 0;
    bool jackpotClaimed = false;
};

/// A finished level whose reward has not been claimed yet.
struct TaskLevelClaim {
    std::int64_t id = 0;
    E_TaskType type = E_TaskType::None;
    std::int32_t level = 0;
};

/// The track's progress; all zero before the account's first play of that game.
TaskTrackState LoadTaskTrack(Transaction& tx, std::int64_t accountId, E_TaskType type);
/// Writes the track's progress, creating its row on the first play.
void SaveTaskTrack(Transaction& tx, std::int64_t accountId, E_TaskType type, const TaskTrackState& state);

/// The account's points and jackpot state; zero before its first finished level.
TaskTotals LoadTaskTotals(Transaction& tx, std::int64_t accountId);
/// Adds one lucky point.
void AddLuckyPoint(Transaction& tx, std::int64_t accountId);
/// Records the jackpot as paid; the caller has checked the points.
void MarkJackpotClaimed(Transaction& tx, std::int64_t accountId);
/// 1 + the number of accounts holding more lucky points than `points`.
std::int32_t LuckyPointsRank(Transaction& tx, std::int32_t points);

/// Records that `level` of `type` was finished at `time`, waiting for its claim.
void AddLevelClaim(Transaction& tx, std::int64_t accountId, E_TaskType type, std::int32_t level,
                   std::int64_t time);
/// The account's oldest unclaimed level, if any.
std::optional<TaskLevelClaim> OldestLevelClaim(Transaction& tx, std::int64_t accountId);
/// Records the level's reward as paid at `time`.
void MarkLevelClaimed(Transaction& tx, std::int64_t claimId, std::int64_t time);

}  // namespace tindra::server
