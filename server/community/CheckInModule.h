#pragma once

#include "server/core/ServerModule.h"

namespace tindra::server {

class AccountModule;
class ModuleHost;

/// The seven-day check-in ladder: `sign_info` in /v1/info and the daily claim /v1/sign/reward. State per
/// account in the table checkin_state.
class CheckInModule final : public ServerModule {
public:
    CheckInModule(ModuleHost& host, AccountModule& accounts);
};

}  // namespace tindra::server
