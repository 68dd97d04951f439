#include "client/net/ServerManager.h"

#include <chrono>
#include <exception>
#include <memory>

#include "client/core/Format.h"
#include "client/core/GameConsts.h"
#include "client/net/UIReloginPopup.h"
#include "client/net/detail/RequestGuard.h"
#include "client/sdk/SdkBrenn.h"
#include "client/state/LocalStorage.h"
#include "client/state/TindraRemoteConfig.h"
#include "client/ui/UIManager.h"
#include "engine/async/Cancellation.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/FormEncoder.h"
#include "engine/net/HttpClient.h"
#include "engine/net/NetworkReachability.h"
#include "engine/scene/SceneManager.h"
#include "protocol/ResponseCoding.h"
#include "protocol/Signing.h"

namespace tindra {

namespace {

// Start-up waits for the time service; a service that accepts but never answers must not hold it
// forever, so the GET gives up after this long and the device clock takes over.
constexpr std::chrono::seconds kTimeServiceTimeout{10};

std::unique_ptr<SyncTime> g_ServerTime;

ServerTimeResponse DeviceTime() {
    ServerTimeResponse response;
    auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    response.CurrentTime = static_cast<std::int32_t>(now.time_since_epoch().count());
    return response;
}

// The form body as it may be logged: the bearer token is left out entirely.
std::string LoggableBody(const engine::FormFields& form) {
    engine::FormFields shown;
    shown.reserve(form.size());
    for (const auto& field : form)
        if (field.first != "token") shown.push_back(field);
    return engine::EncodeForm(shown);
}

// Hides the value of every "token" key, so the login answer's access token stays out of the log.
void HideTokens(nlohmann::ordered_json& json) {
    if (json.is_object()) {
        for (auto& [key, value] : json.items()) {
            if (key == "token" && value.is_string())
                value = "<hidden>";
            else
                HideTokens(value);
        }
    } else if (json.is_array()) {
        for (auto& element : json) HideTokens(element);
    }
}

// The answer text as it may be logged.
std::string LoggableResult(const std::string& text) {
    if (text.find("\"token\"") == std::string::npos) return text;
    try {
        nlohmann::ordered_json json = protocol::ParseJsonText(text);
        HideTokens(json);
        return protocol::DumpJsonText(json);
    } catch (const std::exception&) {
        return "<answer holding a token, not logged>";
    }
}

}  // namespace

SyncTime& ServerManager::ServerTime() {
    ENGINE_ASSERT(g_ServerTime, "ServerManager::Initialize must run before the server clock is read");
    return *g_ServerTime;
}

engine::Task<void> ServerManager::Initialize() {
    return Initialize(GameConsts::SERVER_TIME_URL());
}

engine::Task<void> ServerManager::Initialize(std::string timeUrl) {
    // Reset in place rather than replaced, so references to the clock stay valid across a re-login.
    if (g_ServerTime) {
        *g_ServerTime = SyncTime();
    } else {
        g_ServerTime = std::make_unique<SyncTime>();
    }
    ServerTimeResponse response;
    try {
        response = co_await GetDataAsync<ServerTimeResponse>(std::move(timeUrl), false, kTimeServiceTimeout);
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("time service failed, using the device clock: ") + error.what());
        response = DeviceTime();
    }
    ServerTime().SyncServerTime(response);
}

std::string ServerManager::AccessToken() {
    return LocalStorage::AccessToken();
}

void ServerManager::SetAccessToken(std::string_view token) {
    LocalStorage::SetAccessToken(token);
}

void ServerManager::ClearToken() {
    LocalStorage::SetAccessToken("");
}

void ServerManager::ReLogin() {
    ClearToken();
    engine::SceneManager::LoadScene("Splash");
}

engine::Task<std::string> ServerManager::PostDataAsync(std::string api, nlohmann::ordered_json record,
                                                       bool withBlock) {
    std::string url = GameConsts::SERVER_URL() + api;
    nlohmann::ordered_json parameters =
        record.is_object() ? std::move(record) : nlohmann::ordered_json::object();
    parameters["t"] = ServerTime().NowStamp();
    std::string token = AccessToken();
    if (!token.empty()) parameters["token"] = token;
    parameters["version_code"] = SdkBrenn::GetVersionCode();
    parameters["test"] = TindraRemoteConfig::testType;
    return PostRequestAsync(std::move(url), std::move(parameters), withBlock);
}

engine::Task<std::string> ServerManager::PostRequestAsync(std::string url, nlohmann::ordered_json parameters,
                                                          bool withBlock) {
    std::string digest = protocol::CreateToken(parameters, GameConsts::SERVER_SECRET());
    engine::FormFields form = protocol::CreateForm(parameters, digest);
    engine::Debug::Log(Format::Composite("url = {0}, form = {1}", url, LoggableBody(form)));

    detail::RequestGuard guard(withBlock);
    co_await engine::NetworkReachability::WaitUntilReachable();
    double started = engine::Time::RealtimeSinceStartup();
    auto request = engine::HttpRequest::PostForm(url, std::move(form));
    request.caFile = GameConsts::CurrentSettings().caFile.string();
    engine::HttpResult result = co_await Http().Send(std::move(request));
    guard.Complete();

    if (result.error == engine::HttpErrorKind::Http) {
        engine::Debug::LogError(result.errorText);
        throw engine::OperationCanceledException("Request fail url =" + url);
    }
    if (!result.Succeeded()) {  // Network, or Refused by the client itself
        engine::Debug::LogError(result.errorText);
        throw engine::OperationCanceledException(result.errorText);
    }
    std::string text;
    try {
        text = protocol::DncodeServerResponse(result.body);
    } catch (const std::exception&) {
        engine::Debug::LogWarning("result is empty");
    }
    double elapsed = engine::Time::RealtimeSinceStartup() - started;
    engine::Debug::Log(
        Format::Composite("url = {0}, result = {1}, timePast = {2:N2}s", url, LoggableResult(text), elapsed));
    co_return text;
}

engine::Task<std::string> ServerManager::GetRequestAsync(std::string url, bool withBlock,
                                                         std::optional<std::chrono::milliseconds> timeout) {
    auto request = engine::HttpRequest::Get(url);
    request.timeout = timeout;
    request.caFile = GameConsts::CurrentSettings().caFile.string();
    detail::RequestGuard guard(withBlock);
    engine::HttpResult result = co_await Http().Send(std::move(request));
    guard.Complete();
    if (!result.Succeeded()) {
        engine::Debug::LogError(result.errorText);
        throw engine::OperationCanceledException("Request fail url =" + url);
    }
    co_return std::move(result.body);
}

std::optional<nlohmann::ordered_json> ServerManager::ParseEnvelope(const std::string& api,
                                                                   const std::string& text) {
    // Empty text is the decoding fallback, already warned about.
    if (text.empty()) return std::nullopt;
    try {
        return protocol::ParseJsonText(text);
    } catch (const std::exception& error) {
        engine::Debug::LogWarning(Format::Composite("answer of {0} is not JSON: {1}", api, error.what()));
        return std::nullopt;
    }
}

void ServerManager::LogProblems(const std::string& api, const protocol::JsonProblems& problems) {
    for (const std::string& problem : problems)
        engine::Debug::LogWarning(Format::Composite("answer of {0}: {1}", api, problem));
}

engine::Task<void> ServerManager::OpenReloginPopupAsync() {
    co_await UIManager::OpenUIAsync<UIReloginPopup>();
}

engine::HttpClient& ServerManager::Http() {
    static engine::HttpClient client;
    return client;
}

}  // namespace tindra
