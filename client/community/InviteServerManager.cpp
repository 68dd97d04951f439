/*
 * Posts the two invitation requests and builds the texts that go with them. The info request
 * reduces its envelope to the record or nothing, while the reward request hands the whole envelope
 * back, so that the caller can pass its code and message to RefusalText.
 */
#include "client/community/InviteServerManager.h"

#include <utility>

#include "client/core/Format.h"
#include "client/net/ServerManager.h"

namespace tindra {

engine::Task<std::optional<InviteInfoResponse>> InviteServerManager::RequestInviteInfo() {
    protocol::ServerResponse<InviteInfoResponse> envelope =
        co_await ServerManager::PostDataAsync<InviteInfoResponse>("/v1/invite/info", false);
    if (envelope.code != protocol::kCodeOk) co_return std::nullopt;
    co_return envelope.data;
}

engine::Task<protocol::ServerResponse<InviteRewardData>> InviteServerManager::RequestInviteReward(
    int type, std::string code) {
    InviteRewardRequest request{type, std::move(code)};
    // Awaiting here, rather than returning the inner task, keeps `request` alive in this frame
    // until the post has finished.
    co_return co_await ServerManager::PostDataAsync<InviteRewardData>("/v1/invite/reward", request, true);
}

std::string InviteServerManager::FormatTokens(float amount) {
    return Format::Composite("{0:###,###}", amount);
}

std::string InviteServerManager::RefusalText(int code, const std::string& msg) {
    switch (code) {
        case kCodeUnknown:
            return std::string(kUnknownCodeText);
        case kCodeFull:
            return std::string(kFullCodeText);
        case kCodeOwnCode:
            return std::string(kOwnCodeText);
        default:
            return msg;
    }
}

}  // namespace tindra
