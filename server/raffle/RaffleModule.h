#pragma once

#include "server/core/ServerModule.h"

namespace tindra::server {

class AccountModule;
class ModuleHost;
class TaskService;

/// The hourly, daily, weekly and monthly raffles: /v1/ticket/buy, /v1/ticket/buy/double,
/// /v1/ticket/winner and `ticket_info` in /v1/info. Keeps no state of its own; `tasks` must outlive it.
/// Other modules add prize tickets with AddRaffleTickets (RaffleTickets.h).
class RaffleModule final : public ServerModule {
public:
    RaffleModule(ModuleHost& host, AccountModule& accounts, TaskService& tasks);
};

}  // namespace tindra::server
