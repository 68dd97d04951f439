#include "client/spin/WheelServerManager.h"

#include "client/core/GlobalEvents.h"
#include "client/net/ServerManager.h"
#include "protocol/ServerResponse.h"

namespace tindra {

engine::Task<SpinWheelResponse> WheelServerManager::GetWheelSpinAwardAsync(WheelSpinType type) {
    SpinWheelRequest request;
    request.type = static_cast<int32_t>(type);
    auto response =
        co_await ServerManager::PostDataAsync<SpinWheelResponse>("/v1/wheel/spin", request, false);
    // A refused spin was not played: the tasks must not count it and nothing of it may be applied.
    if (response.code != protocol::kCodeOk) throw WheelSpinRefusedException(response.code, response.msg);
    GlobalEvents::OnSpinFinished.Raise(1);
    co_return std::move(response.data);
}

}  // namespace tindra
