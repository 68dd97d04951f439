/*
 * Sends the mall's requests through ServerManager and hands the answers to the screens. The list
 * calls share RequestList, which drops the envelope and leaves data or nothing, while the two
 * redemptions pass the envelope through untouched. ApplyCoins and ApplyCash are separate steps: no
 * request here updates the balances itself, so the caller applies the amounts from an answer.
 */
#include "client/mall/MallServerManager.h"

#include <nlohmann/json.hpp>

#include "client/net/ServerManager.h"
#include "client/state/PlayerData.h"

namespace tindra {

namespace {

// A refused request gives nullopt, while a successful one with no entries gives an empty vector,
// so callers can tell the two apart. The parameters are taken by value because the coroutine's
// frame must own them across the await.
template <typename T, typename Record>
engine::Task<std::optional<std::vector<T>>> RequestList(std::string api, Record record, bool block) {
    auto envelope = co_await ServerManager::PostDataAsync<std::vector<T>>(std::move(api), record, block);
    if (envelope.code != protocol::kCodeOk) co_return std::nullopt;
    co_return std::move(envelope.data);
}

}  // namespace

engine::Task<std::optional<std::vector<MallRewardInfo>>> MallServerManager::RequestMallListAsync(
    std::string country) {
    return RequestList<MallRewardInfo>("/v1/redeem/reward/list", MallRewardListRequest{std::move(country)},
                                       true);
}

engine::Task<std::optional<std::vector<MallCashInfo>>> MallServerManager::RequestCashListAsync(
    std::string country, bool block) {
    return RequestList<MallCashInfo>("/v1/redeem/cash/list", MallCashListRequest{std::move(country)}, block);
}

engine::Task<protocol::ServerResponse<MallRewardRedeemInfo>> MallServerManager::RequestRedeemRewardAsync(
    int32_t rewardId) {
    return ServerManager::PostDataAsync<MallRewardRedeemInfo>("/v1/redeem/reward",
                                                              MallRewardRedeemRequest{rewardId}, true);
}

engine::Task<protocol::ServerResponse<MallRedeemCashResponse>> MallServerManager::RequestRedeemCashAsync(
    MallRedeemCashRequest request) {
    return ServerManager::PostDataAsync<MallRedeemCashResponse>("/v1/redeem/cash", request, true);
}

engine::Task<std::optional<std::vector<MallRewardRedeemHistoryInfo>>>
MallServerManager::RequestRedeemRewardHistoryAsync() {
    // The history requests have no parameters, so the empty record serves as the request body.
    return RequestList<MallRewardRedeemHistoryInfo>("/v1/redeem/reward/record", protocol::EmptyResponse{},
                                                    true);
}

engine::Task<std::optional<std::vector<MallCashRedeemHistoryInfo>>>
MallServerManager::RequestRedeemCashHistoryAsync() {
    return RequestList<MallCashRedeemHistoryInfo>("/v1/redeem/cash/record", protocol::EmptyResponse{}, true);
}

// Sets both values to the same amount, so the shown balance doesn't lag behind the true one.
void MallServerManager::ApplyCoins(int32_t coins) {
    PlayerData& player = PlayerData::Instance();
    player.Coin().SetValue(coins);
    player.ViewCoin().SetValue(coins);
}

void MallServerManager::ApplyCash(float cash) {
    PlayerData& player = PlayerData::Instance();
    player.Cash().SetValue(cash);
    player.ViewCash().SetValue(cash);
}

}  // namespace tindra
