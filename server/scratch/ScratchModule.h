#pragma once

#include "server/core/ServerModule.h"
#include "server/scratch/ScratchActions.h"

namespace tindra::server {

class AccountModule;
class ModuleHost;

/// Scratch cards: the daily supply in batches with cool-downs, the easter egg, the cards dealt ahead
/// (/v1/scratch/action) and scratch_info in /v1/info. Finished cards pay through Credit, count as
/// Scratch task plays and become the card the cash multiplier applies to.
class ScratchModule final : public ServerModule {
public:
    ScratchModule(ModuleHost& host, AccountModule& accounts, TaskService& tasks, CashTimesOffers& cashTimes);

private:
    ScratchActions m_Actions;
};

}  // namespace tindra::server
