/*
 * Answers the task screen's query from the stored progress and the fixed level tables, without
 * writing anything. The handler loads the account's totals once, uses them for the jackpot fields
 * and the rank, then adds one TrackInfo entry per track in kTaskTracks order.
 */
#include "protocol/ServerResponse.h"
#include "server/tasks/TaskEndpoints.h"
#include "server/tasks/TaskStore.h"
#include "server/tasks/TaskTable.h"

namespace tindra::server {
namespace {

// `type` must be a track that has levels: for an empty table the last-level index below would wrap
// around. The kTaskTracks loop passes only such types.
TaskInfo TrackInfo(Transaction& tx, std::int64_t accountId, E_TaskType type) {
    std::span<const TaskLevel> levels = TaskLevels(type);
    TaskTrackState track = LoadTaskTrack(tx, accountId, type);
    const bool finished = static_cast<std::size_t>(track.levelsDone) >= levels.size();
    // A finished track shows its last level as full.
    const TaskLevel& level =
        levels[finished ? levels.size() - 1 : static_cast<std::size_t>(track.levelsDone)];
    // For a Lotto track with all 5 levels done, index 4 is used and the entry reads 20 of 20
    // plays, although the stored count is 0.
    return TaskInfo{static_cast<std::int32_t>(type),
                    static_cast<std::int32_t>(levels.size()),
                    track.levelsDone,
                    level.goal,
                    finished ? level.goal : track.plays,
                    level.topCashDollars};
}

}  // namespace

void AddTaskStatusEndpoint(EndpointRegistry& endpoints) {
    endpoints.Add<protocol::EmptyResponse, TaskStatus>(
        "/v1/task/status", TokenRule::Required, StoreAccess::ReadsFirst,
        [](RequestContext& c, const protocol::EmptyResponse&) -> Reply<TaskStatus> {
            TaskTotals totals = LoadTaskTotals(c.tx, c.accountId);
            TaskStatus status;
            status.total_info = {JackpotPoints(), totals.points, kJackpotCoins, totals.jackpotClaimed ? 1 : 0,
                                 LuckyPointsRank(c.tx, totals.points)};
            for (E_TaskType type : kTaskTracks)
                status.task_list.push_back(TrackInfo(c.tx, c.accountId, type));
            return Reply<TaskStatus>::Ok(std::move(status));
        });
}

}  // namespace tindra::server
