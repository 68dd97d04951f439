#pragma once

#include "server/core/ServerModule.h"

namespace tindra::server {

class ModuleHost;

/// Invitation codes: the player's state (/v1/invite/info), entering a friend's code and claiming the
/// inviter's reward (/v1/invite/reward). State per account in the table invite_state.
class InviteModule final : public ServerModule {
public:
    explicit InviteModule(ModuleHost& host);
};

}  // namespace tindra::server
