/*
 * Carries out the binding of a Facebook account as a chain of coroutines: login dialog, name
 * request, bind request to the server, then a refresh of the user information. Start hands Run to
 * the UI manager, Run turns the exceptions of Bind into popups, and Bind calls the other steps in
 * order. The exception type decides what the player sees, so new failure paths must choose it with
 * care.
 */
#include "client/account/FacebookBinding.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "client/account/SdkFB.h"
#include "client/account/UIFBFailedPopup.h"
#include "client/account/UIPlayerChoosePopup.h"
#include "client/core/GameUtility.h"
#include "client/core/GlobalEvents.h"
#include "client/core/Utility.h"
#include "client/net/ServerManager.h"
#include "client/net/TokenInvalidException.h"
#include "client/state/PlayerData.h"
#include "client/ui/UIBlock.h"
#include "client/ui/UIManager.h"
#include "client/ui/UITipsPopup.h"
#include "engine/async/Awaitables.h"
#include "engine/async/Cancellation.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/NetworkReachability.h"
#include "protocol/ServerResponse.h"

namespace tindra {

namespace {

constexpr int kCodeAlreadyBound = 1001;

// The detailed reason goes only to the log; the exception carries the fixed kLoginFailed text. As
// a runtime_error it leads Run to the Facebook-failed popup.
[[noreturn]] void FailLogin(const std::string& why) {
    engine::Debug::LogWarning("Facebook binding: " + why);
    throw std::runtime_error(std::string(FacebookBinding::kLoginFailed));
}

}  // namespace

void FacebookBinding::Start() {
    if (UIManager* manager = UIManager::Instance()) manager->StartTask(Run());
}

engine::Task<void> FacebookBinding::Run() {
    // C++ forbids co_await inside a catch handler, so the handlers only set flags and the popups
    // open after the try block. The narrower handlers come first because the first match wins.
    bool cancelled = false;
    bool failed = false;
    try {
        co_await Bind();
    } catch (const TokenInvalidException&) {
        // The re-login popup is already up and takes over.
    } catch (const engine::OperationCanceledException& error) {
        engine::Debug::LogWarning(std::string("Facebook binding cancelled: ") + error.what());
        cancelled = true;
    } catch (const std::exception& error) {
        engine::Debug::LogWarning(std::string("Facebook binding failed: ") + error.what());
        failed = true;
    }
    if (cancelled) co_await UITipsPopup::Show(E_UITipsPopupType::NetWork);
    if (failed) co_await UIManager::OpenUIAsync<UIFBFailedPopup>();
}

engine::Task<void> FacebookBinding::Bind() {
    // Thrown as a cancellation so that Run opens the network tips popup instead of the
    // Facebook-failed one.
    if (!engine::NetworkReachability::IsReachable())
        throw engine::OperationCanceledException(std::string(kNetworkNotReachable));
    FBLoginResult login;
    {
        // The inner block ends the overlay once the login returns or throws, before the bind
        // request is sent.
        UIBlock::Scope overlay;
        login = co_await FBLogin();
    }
    if (!login.suceeed) FailLogin("the Facebook login did not succeed");
    // A login without an id would bind an empty account, which the server refuses anyway.
    if (login.facebookId.empty()) FailLogin("the Facebook login has no user_id");

    LoginProtocol::BindAccountRequest request;
    request.account = login.facebookId;
    request.account_type = 1;
    request.name = login.name;
    request.avatar = login.avatar;
    // The request may be moved away because it holds copies; login.facebookId is still needed
    // below.
    protocol::ServerResponse<LoginProtocol::BindAccountResponse> answer =
        co_await ServerManager::BindAsync(std::move(request));
    if (answer.code == protocol::kCodeOk) {
        // The refresh comes first: if it throws, the id isn't stored and OnFBLogin isn't raised.
        co_await RefreshUserInfo();
        PlayerData::SetFaceBookId(login.facebookId);
        GlobalEvents::OnFBLogin.Raise();
    } else if (answer.code == kCodeAlreadyBound) {
        // The choice passes to the popup, and Bind ends normally without storing the id or raising
        // the event.
        engine::Handle<UIPlayerChoosePopup> popup = co_await UIManager::OpenUIAsync<UIPlayerChoosePopup>();
        popup.Require().Init(answer.data, login.facebookId);
    } else {
        FailLogin("the bind answered code " + std::to_string(answer.code));
    }
}

// Up to six attempts with pauses of 1, 2, 4, 8 and 16 seconds between them, 31 seconds in all. A
// rejected token is rethrown at once, since Run handles it separately.
engine::Task<void> FacebookBinding::RefreshUserInfo() {
    int pause = kFirstRetryPauseMs;
    for (int attempt = 1;; ++attempt) {
        // Carries the error text out of the handler, because the pause has to be awaited outside
        // it.
        std::string why;
        try {
            co_await ServerManager::GetUserInfoAsync(true);
            co_return;
        } catch (const TokenInvalidException&) {
            throw;
        } catch (const std::exception& error) {
            why = error.what();
        }
        engine::Debug::LogWarning("Facebook binding: user information attempt " + std::to_string(attempt) +
                                  " failed: " + why);
        // The last failure reports a failed login, not a network problem: the bind itself went through.
        if (attempt == kInfoAttempts) throw std::runtime_error("user information after the bind: " + why);
        co_await engine::Delay(pause, engine::TimeKind::Unscaled);
        pause *= 2;
    }
}

// A failed login or one without an id returns before the name request. Trouble with the name
// leaves suceeed true and the name empty, so the binding can go on.
engine::Task<FBLoginResult> FacebookBinding::FBLogin() {
    FBLoginResult result;
    FacebookLoginResult login = co_await SdkFB::FBLoginAsync();
    result.suceeed = SdkFB::IsResultSucceed(login);
    if (!result.suceeed || login.user_id.empty()) co_return result;
    result.facebookId = login.user_id;
    result.avatar = Utility::Base64Encode(GameUtility::GetFBAvatarUrl(result.facebookId));
    co_await WaitForNetwork(kNameNetworkWaitMs);
    if (!engine::NetworkReachability::IsReachable()) {
        engine::Debug::LogWarning(
            "Facebook binding: no network for the name request; binding without a name");
        co_return result;
    }
    FacebookGraphResult me = co_await SdkFB::APIAsync("me?fields=name", "GET");
    // The key and type are tested first: reading a missing key from a const JSON object is
    // undefined, and get would throw on a value that is not a string.
    const auto& fields = me.resultDictionary;
    if (SdkFB::IsResultSucceed(me) && fields.is_object() && fields.contains("name") &&
        fields["name"].is_string())
        result.name = fields["name"].get<std::string>();
    co_return result;
}

// Returns at once when the network is there, otherwise tests once per frame up to the limit, 30000
// ms being 30.0 seconds. It doesn't report which ended the wait, so the caller tests again.
engine::Task<void> FacebookBinding::WaitForNetwork(int maxMilliseconds) {
    const double until = engine::Time::UnscaledTime() + maxMilliseconds / 1000.0;
    while (!engine::NetworkReachability::IsReachable() && engine::Time::UnscaledTime() < until)
        co_await engine::NextFrame();
}

}  // namespace tindra
