/*
 * Posts the claim and suspends until the answer arrives. A refusal is logged and becomes an empty
 * optional, so callers must test the result before using the balances in it.
 */
#include "client/community/CheckInServerManager.h"

#include <string>

#include "client/net/ServerManager.h"
#include "engine/core/Log.h"

namespace tindra {

engine::Task<std::optional<CheckInResponseData>> CheckInServerManager::RequestCheckInData() {
    auto response = co_await ServerManager::PostDataAsync<CheckInResponseData>("/v1/sign/reward", true);
    if (response.code != protocol::kCodeOk) {
        engine::Debug::LogWarning("check-in refused, code = " + std::to_string(response.code));
        co_return std::nullopt;
    }
    co_return std::move(response.data);
}

}  // namespace tindra
