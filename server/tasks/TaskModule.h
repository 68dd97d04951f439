#pragma once

#include "server/core/ServerModule.h"
#include "server/tasks/TaskService.h"

namespace tindra::server {

class AccountModule;
class ModuleHost;

/// Task tracks: plays counted per game, level rewards through the reward wheel, and the jackpot
/// (/v1/task/status, /v1/task/reward). Other game modules count plays through Service().
class TaskModule final : public ServerModule {
public:
    TaskModule(ModuleHost& host, AccountModule& accounts);

    /// The play counter the game modules call; lives as long as the server.
    TaskService& Service() { return m_Service; }

private:
    TaskService m_Service;
};

}  // namespace tindra::server
