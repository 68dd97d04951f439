#pragma once

#include <optional>
#include <string>
#include <vector>

#include "client/mall/MallProtocol.h"
#include "engine/async/Task.h"
#include "protocol/ServerResponse.h"

namespace tindra {

/// The mall's six exchanges with the game server. Stateless: the screens decide what may overlap. A
/// list comes back only with code 0; the two redemptions hand back the whole envelope, so a refusal's
/// code and message reach the screen. Code 1000 throws TokenInvalidException (after the re-login popup),
/// a lost or unreadable answer throws as the request channel does. Main thread only.
class MallServerManager {
public:
    static constexpr const char* kCountry = "US";
    static constexpr int kCodeOutOfStock = 1002;

    /// The catalogue, behind the blocking overlay.
    static engine::Task<std::optional<std::vector<MallRewardInfo>>> RequestMallListAsync(std::string country);
    /// The cash-out options; blocking as the caller asks.
    static engine::Task<std::optional<std::vector<MallCashInfo>>> RequestCashListAsync(std::string country,
                                                                                       bool block);
    /// Redeems a reward for tokens, blocking.
    static engine::Task<protocol::ServerResponse<MallRewardRedeemInfo>> RequestRedeemRewardAsync(
        int32_t rewardId);
    /// A PayPal cash-out, blocking.
    static engine::Task<protocol::ServerResponse<MallRedeemCashResponse>> RequestRedeemCashAsync(
        MallRedeemCashRequest request);
    /// The reward redemptions, newest first, blocking.
    static engine::Task<std::optional<std::vector<MallRewardRedeemHistoryInfo>>>
    RequestRedeemRewardHistoryAsync();
    /// The cash-outs, newest first, blocking.
    static engine::Task<std::optional<std::vector<MallCashRedeemHistoryInfo>>>
    RequestRedeemCashHistoryAsync();

    /// Sets the true and shown token balance after a redemption.
    static void ApplyCoins(int32_t coins);
    /// Sets the true and shown cash balance after a cash-out.
    static void ApplyCash(float cash);
};

}  // namespace tindra
