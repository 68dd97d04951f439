#pragma once

#include "server/core/ServerModule.h"

namespace tindra::server {

class AccountModule;
class ModuleHost;
class TaskService;

/// The lotto: daily issues, /v1/lotto/number, /v1/lotto/winner and `lotto_info` in /v1/info. Keeps no
/// state of its own; `tasks` must outlive it.
class LottoModule final : public ServerModule {
public:
    LottoModule(ModuleHost& host, AccountModule& accounts, TaskService& tasks);
};

}  // namespace tindra::server
