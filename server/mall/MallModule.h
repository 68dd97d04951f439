#pragma once

#include "server/core/ServerModule.h"

namespace tindra::server {

class ModuleHost;

/// The mall: a catalogue of gift cards and PayPal rewards with a daily stock, bought for tokens; PayPal
/// cash-outs from the cash balance or of a PayPal reward; and the histories of both with their review state.
class MallModule final : public ServerModule {
public:
    explicit MallModule(ModuleHost& host);
};

}  // namespace tindra::server
