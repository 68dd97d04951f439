#pragma once

#include <string_view>

#include "client/account/FBLoginResult.h"
#include "engine/async/Task.h"

namespace tindra {

/// Links the device account to the player's Facebook account. Runs in the UI manager's scope, since the
/// page that starts it closes at once. Main thread only.
class FacebookBinding {
public:
    static constexpr std::string_view kLoginFailed = "Login Failed";
    static constexpr std::string_view kNetworkNotReachable = "Network NotReachable";
    /// Refreshes of the user information after a bind, and the pause before each retry (doubling).
    static constexpr int kInfoAttempts = 6;
    static constexpr int kFirstRetryPauseMs = 1000;
    /// The longest wait for the network before the name request; the bind then goes on without a name.
    static constexpr int kNameNetworkWaitMs = 30000;

    /// Starts Run() in the UI manager's scope without waiting.
    static void Start();
    /// The binding with its failure handler: a cancellation opens the network tips popup, any other
    /// failure the Facebook-failed popup; the rejected-token error ends it quietly.
    static engine::Task<void> Run();
    /// The binding alone; throws on failure.
    static engine::Task<void> Bind();
    /// The Facebook dialog, then the name request.
    static engine::Task<FBLoginResult> FBLogin();

private:
    static engine::Task<void> RefreshUserInfo();
    static engine::Task<void> WaitForNetwork(int maxMilliseconds);
};

}  // namespace tindra
