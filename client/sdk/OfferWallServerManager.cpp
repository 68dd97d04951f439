/*
 * Asks the game server for offer wall credits and applies them to the player's token balance.
 * AskForResults borrows the facade's scope and spawns the exchange there, so its caller goes on at
 * once. The exchange turns a failed request, a non-zero code or an empty list into an early return
 * that leaves balance and events untouched.
 */
#include "client/sdk/OfferWallServerManager.h"

#include <exception>
#include <string>

#include "client/core/GlobalEvents.h"
#include "client/net/ServerManager.h"
#include "client/net/TokenInvalidException.h"
#include "client/sdk/OfferwallProtocol.h"
#include "client/sdk/SdkBrenn.h"
#include "client/state/PlayerData.h"
#include "engine/core/Log.h"

namespace tindra {

void OfferWallServerManager::AskForResults(bool withBlock) {
    SdkBrenn* owner = SdkBrenn::Instance();
    if (owner == nullptr) {
        engine::Debug::LogWarning("offer wall results asked without a running game");
        return;
    }
    engine::Spawn(owner->Scope(), AskForResultsAsync(withBlock));
}

engine::Task<void> OfferWallServerManager::AskForResultsAsync(bool withBlock) {
    protocol::ServerResponse<OfferwallRespose> response;
    try {
        response = co_await ServerManager::PostDataAsync<OfferwallRespose>("/v1/offerwall/draw", withBlock);
    } catch (const TokenInvalidException&) {
        co_return;
    } catch (const std::exception& error) {
        // HTTP and network failures; the next visit to the gifts tab asks again.
        engine::Debug::LogError(std::string("offer wall draw failed: ") + error.what());
        co_return;
    }
    if (response.code != 0 || response.data.reward_list.empty()) co_return;
    // The balance is replaced by the server's total before the events go out. With current_coins
    // 120 and reward_list {20, 30} it becomes 120, then handlers receive 20 and 30.
    PlayerData::Instance().Coin().SetValue(response.data.current_coins);
    for (std::int32_t amount : response.data.reward_list) GlobalEvents::OnOfferWallAddCoin.Raise(amount);
}

}  // namespace tindra
