#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "client/community/InviteProtocol.h"
#include "engine/async/Task.h"
#include "protocol/ServerResponse.h"

namespace tindra {

/// The invitation exchanges and the texts that go with them. Main thread only.
class InviteServerManager {
public:
    static constexpr int kTypeClaim = 0;
    static constexpr int kTypeEnterCode = 1;
    static constexpr int kCodeUnknown = 1005;
    static constexpr int kCodeFull = 1006;
    static constexpr int kCodeOwnCode = 1009;

    static constexpr std::string_view kUnknownCodeText = "Sorry, this invitation code doesn\u2019t exist.";
    static constexpr std::string_view kFullCodeText =
        "Sorry, this code\u2019s invitation number has\nreached the maximum.";
    static constexpr std::string_view kOwnCodeText = "Sorry, you can't invite yourself.";

    /// "/v1/invite/info" without the overlay; nothing when the code is not 0. Transport failures
    /// propagate.
    static engine::Task<std::optional<InviteInfoResponse>> RequestInviteInfo();
    /// "/v1/invite/reward" behind the overlay: claims the inviter's reward (kTypeClaim, empty code) or
    /// enters a friend's code. The whole envelope; the caller reads the code.
    static engine::Task<protocol::ServerResponse<InviteRewardData>> RequestInviteReward(int type,
                                                                                        std::string code);

    /// A token amount as "###,###": groups, no decimals, and 0 as an empty text.
    static std::string FormatTokens(float amount);
    /// The in-tab text for a refused code entry: the three known codes, else the server's message.
    static std::string RefusalText(int code, const std::string& msg);
};

}  // namespace tindra
