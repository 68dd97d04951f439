#include "server/tasks/TaskService.h"

#include <algorithm>

#include "server/tasks/TaskStore.h"
#include "server/tasks/TaskTable.h"

namespace tindra::server {

std::optional<TaskReward> TaskService::RecordPlay(RequestContext& c, E_TaskType type, int count) {
    std::span<const TaskLevel> levels = TaskLevels(type);
    if (levels.empty() || count < 1) return std::nullopt;
    // Once the jackpot is open every track is finished; the client stops counting there too.
    if (LoadTaskTotals(c.tx, c.accountId).points >= JackpotPoints()) return std::nullopt;
    TaskTrackState track = LoadTaskTrack(c.tx, c.accountId, type);
    const auto levelCount = static_cast<std::int32_t>(levels.size());
    if (track.levelsDone >= levelCount) return std::nullopt;

    const TaskLevel& level = levels[static_cast<std::size_t>(track.levelsDone)];
    const std::int64_t plays = std::int64_t{track.plays} + count;
    if (plays < level.goal) {
        track.plays = static_cast<std::int32_t>(plays);
        SaveTaskTrack(c.tx, c.accountId, type, track);
        return std::nullopt;
    }
    // Plays beyond the goal count towards the next level, but one call finishes one level at most, so
    // every finished level reaches the player in its own answer.
    ++track.levelsDone;
    track.plays = 0;
    if (track.levelsDone < levelCount) {
        const std::int64_t nextGoal = levels[static_cast<std::size_t>(track.levelsDone)].goal;
        track.plays = static_cast<std::int32_t>(std::min(plays - level.goal, nextGoal - 1));
    }
    SaveTaskTrack(c.tx, c.accountId, type, track);
    AddLuckyPoint(c.tx, c.accountId);
    AddLevelClaim(c.tx, c.accountId, type, track.levelsDone, c.now);
    return TaskLevelReward(type, track.levelsDone);
}

}  // namespace tindra::server
