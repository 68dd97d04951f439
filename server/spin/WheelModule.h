#pragma once

#include "server/core/ServerModule.h"

namespace tindra::server {

class AccountModule;
class ModuleHost;
class TaskService;

/// The Lucky Spin: /v1/wheel/spin (free, video and coin spins with daily limits and the video-spin
/// recovery) and `wheel_info` in /v1/info. Keeps no state of its own; `tasks` must outlive it.
class WheelModule final : public ServerModule {
public:
    WheelModule(ModuleHost& host, AccountModule& accounts, TaskService& tasks);
};

}  // namespace tindra::server
