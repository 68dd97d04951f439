#pragma once

#include <optional>

#include "client/tasks/TaskProtocol.h"
#include "server/core/RequestContext.h"

namespace tindra::server {

/// Counts the plays of every game towards its task track. Game modules get it from ServerModules.cpp
/// (as a constructor argument) and call RecordPlay from their play endpoints; it lives as long as the
/// server, keeps its state in the store and is safe from any worker thread.
class TaskService {
public:
    /// Adds `count` plays of the game `type` for the caller (c.accountId), inside the request's
    /// transaction c.tx, so the count rolls back with a refused play. Returns the level reward when these
    /// plays finish a level (put it in the answer's `task_reward`); empty otherwise, and for a finished
    /// track, a count below 1 or E_TaskType::None. The reward is claimed later through /v1/task/reward.
    std::optional<TaskReward> RecordPlay(RequestContext& c, E_TaskType type, int count = 1);
};

}  // namespace tindra::server
