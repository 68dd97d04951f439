#pragma once

#include "server/core/ServerModule.h"
#include "server/sdk/OfferwallPostback.h"

namespace tindra::server {

class ModuleHost;

/// Offer wall credits: the offer wall's postback stores them (Postback(), keyed by the --offerwall-secret
/// setting), /v1/offerwall/draw pays the caller's waiting ones into the token balance, one ledger row per
/// offer. Table offerwall_credits.
class OfferwallModule final : public ServerModule {
public:
    explicit OfferwallModule(ModuleHost& host);

    /// The postback handler, for the game server's unsigned route; lives as long as the module.
    const OfferwallPostback& Postback() const { return m_Postback; }

private:
    OfferwallPostback m_Postback;
};

}  // namespace tindra::server
