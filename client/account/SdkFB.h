#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "client/account/FacebookProvider.h"
#include "engine/async/Task.h"

namespace tindra {

/// Thin wrapper over the Facebook SDK, reached through a replaceable provider; the default is the
/// simulated one (SimulatedFacebookProvider), which answers with the settings' test identity. The
/// provider's callbacks are handed to the main thread (MainThread::Post) before anyone sees them.
/// Main thread only.
class SdkFB {
public:
    static constexpr std::string_view PUBLIC_PROFILE = "public_profile";
    static constexpr std::string_view EMAIL = "email";

    /// Login callback slot kept for callers; the game never sets it.
    static inline std::function<void(const FacebookLoginResult&)> onfbLogin;

    /// Replaces the provider; null restores a fresh simulated one. The old provider is released, so a call
    /// still waiting on it may never complete: replace it only while nothing waits (start-up, tests).
    static void SetProvider(std::shared_ptr<IFacebookProvider> provider);
    /// The provider in use (the simulated one until SetProvider).
    static IFacebookProvider& Provider();

    static bool IsInitialized();
    static bool IsLoggedIn();
    /// Initialises the SDK unless it already is. `onInitComplete` and `onHide` run on the main thread.
    static void Init(std::function<void()> onInitComplete = {}, std::function<void(bool)> onHide = {});
    /// Init() when needed, then waits, testing once per frame, until initialised.
    static engine::Task<void> InitAsync();
    /// Logs in with PUBLIC_PROFILE and EMAIL; waits once per frame until the answer arrived.
    static engine::Task<FacebookLoginResult> FBLoginAsync();
    /// One Graph API call; waits once per frame until the answer arrived.
    static engine::Task<FacebookGraphResult> APIAsync(std::string query, std::string method,
                                                      std::map<std::string, std::string> formData = {});
    /// True when `result` was not cancelled and carries no error text.
    static bool IsResultSucceed(const FacebookResult& result);
    static void LogOut();
};

}  // namespace tindra
