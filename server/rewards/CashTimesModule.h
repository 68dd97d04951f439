#pragma once

#include "server/core/ServerModule.h"
#include "server/rewards/CashTimesOffers.h"

namespace tindra::server {

class AccountModule;
class ModuleHost;

/// The cash multiplier of a finished scratch card's cash (/v1/times/cash) and its table in /v1/info
/// (cash_times_info). The scratch module offers each finished card through Offers().
class CashTimesModule final : public ServerModule {
public:
    CashTimesModule(ModuleHost& host, AccountModule& accounts);

    /// Where finished cards are offered for multiplying; lives as long as the server.
    CashTimesOffers& Offers() { return m_Offers; }

private:
    CashTimesOffers m_Offers;
};

}  // namespace tindra::server
