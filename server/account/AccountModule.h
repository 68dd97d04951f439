#pragma once

#include "server/account/InfoContributors.h"
#include "server/core/ServerModule.h"

namespace tindra::server {

class ModuleHost;

/// Accounts, tokens, balances with their ledger, and the account endpoints (login, info, bind, feedback,
/// test delete). Registered first: every feature module builds on its tables and adds its part of the
/// user information through Info().
class AccountModule final : public ServerModule {
public:
    explicit AccountModule(ModuleHost& host);

    /// Where feature modules add their part of /v1/info; at start-up only.
    InfoContributors& Info() { return m_Info; }

private:
    InfoContributors m_Info;
};

}  // namespace tindra::server
