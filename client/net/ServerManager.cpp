#include "client/net/ServerManager.h"

#include <chrono>
#include <cmath>
#include <exception>
#include <limits>
#include <memory>

#include "client/core/Format.h"
#include "client/core/GameConsts.h"
#include "client/net/UIReloginPopup.h"
#include "client/net/detail/ExchangeLog.h"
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

// The game server's and time service's connection settings (not those of public downloads): every
// exchange gives up after the configured times, so a peer that accepts and never answers ends as a
// network failure instead of holding the caller for ever; a private CA is trusted only here.
void ApplyConnectionSettings(engine::HttpRequest& request) {
    const Settings& settings = GameConsts::CurrentSettings();
    request.caFile = settings.caFile.string();
    request.connectTimeout = std::chrono::milliseconds(std::llround(settings.connectTimeoutSeconds * 1000.0));
    if (!request.timeout)
        request.timeout = std::chrono::milliseconds(std::llround(settings.requestTimeoutSeconds * 1000.0));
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
    std::string text = co_await PostRequestAsync(url, parameters, withBlock);
    // A clock that drifted or jumped since the sync (a device asleep, a changed date) is refused before
    // anything ran: take the server's clock from the refusal and send once more.
    if (std::optional<std::int64_t> serverTime = StaleTimeRefusal(text)) {
        engine::Debug::LogWarning(
            Format::Composite("the server refused t = {0} as too far from its clock {1}",
                              parameters["t"].get<std::int64_t>(), *serverTime));
        ServerTimeResponse resync;
        resync.CurrentTime = static_cast<std::int32_t>(*serverTime);
        ServerTime().SyncServerTime(resync);
        parameters["t"] = ServerTime().NowStamp();
        text = co_await PostRequestAsync(std::move(url), std::move(parameters), withBlock);
    }
    co_return text;
}

std::optional<std::int64_t> ServerManager::StaleTimeRefusal(const std::string& text) {
    // Every answer passes here and is parsed again by its reader: only one that holds the code's digits
    // (as the integer code must) is parsed now.
    if (text.find(std::to_string(protocol::kCodeStaleTime)) == std::string::npos) return std::nullopt;
    nlohmann::ordered_json json;
    try {
        json = protocol::ParseJsonText(text);
    } catch (const std::exception&) {
        return std::nullopt;  // the caller reports what is unreadable
    }
    if (!json.is_object()) return std::nullopt;
    auto code = json.find("code");
    auto t = json.find("t");
    if (code == json.end() || !code->is_number_integer() || *code != protocol::kCodeStaleTime)
        return std::nullopt;
    if (t == json.end() || !t->is_number_integer()) return std::nullopt;
    const std::int64_t serverTime = t->get<std::int64_t>();
    if (serverTime <= 0 || serverTime > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return serverTime;
}

engine::Task<std::string> ServerManager::PostRequestAsync(std::string url, nlohmann::ordered_json parameters,
                                                          bool withBlock) {
    std::string digest = protocol::CreateToken(parameters, GameConsts::SERVER_SECRET());
    engine::Debug::Log(
        Format::Composite("url = {0}, form = {1}", url, detail::LoggableForm(parameters, digest)));
    auto request = engine::HttpRequest::PostForm(url, protocol::CreateForm(parameters, digest));
    ApplyConnectionSettings(request);

    detail::RequestGuard guard(withBlock);
    co_await engine::NetworkReachability::WaitUntilReachable();
    double started = engine::Time::RealtimeSinceStartup();
    engine::HttpResult result = co_await Http().Send(std::move(request));
    guard.Complete();

    if (result.error == engine::HttpErrorKind::Http) {
        engine::Debug::LogError(result.errorText);
        throw engine::OperationCanceledException("Request fail url =" + url);
    }
    if (!result.Succeeded()) {  // Network (time-outs too), or Refused by the client itself
        engine::Debug::LogError(result.errorText);
        throw engine::OperationCanceledException(result.errorText);
    }
    std::string text;
    try {
        text = protocol::DncodeServerResponse(result.body);
    } catch (const std::exception& error) {
        // Defaults read from nothing would pass for the player's real state (0 tokens, a first login in
        // 1970): an answer that does not decode fails like a lost connection.
        engine::Debug::LogWarning("result is empty");
        FailUnreadable(url, error.what(), result.body);
    }
    double elapsed = engine::Time::RealtimeSinceStartup() - started;
    engine::Debug::Log(Format::Composite("url = {0}, result = {1}, timePast = {2:N2}s", url,
                                         detail::LoggableAnswer(text), elapsed));
    co_return text;
}

engine::Task<std::string> ServerManager::GetRequestAsync(std::string url, bool withBlock,
                                                         std::optional<std::chrono::milliseconds> timeout) {
    auto request = engine::HttpRequest::Get(url);
    request.timeout = timeout;
    ApplyConnectionSettings(request);
    detail::RequestGuard guard(withBlock);
    engine::HttpResult result = co_await Http().Send(std::move(request));
    guard.Complete();
    if (!result.Succeeded()) {
        engine::Debug::LogError(result.errorText);
        throw engine::OperationCanceledException("Request fail url =" + url);
    }
    co_return std::move(result.body);
}

nlohmann::ordered_json ServerManager::ParseEnvelope(const std::string& api, const std::string& text) {
    std::string url = GameConsts::SERVER_URL() + api;
    if (text.empty()) {
        engine::Debug::LogWarning("result is empty");
        FailUnreadable(url, "empty answer", text);
    }
    nlohmann::ordered_json json;
    try {
        json = protocol::ParseJsonText(text);
    } catch (const std::exception& error) {
        FailUnreadable(url, error.what(), text);
    }
    if (!json.is_object() || !json.contains("code") || !json["code"].is_number_integer())
        FailUnreadable(url, "no envelope with a code", text);
    return json;
}

void ServerManager::RequireData(const std::string& api, const nlohmann::ordered_json& envelope, bool list) {
    auto data = envelope.find("data");
    if (data == envelope.end() || (list ? !data->is_array() : !data->is_object()))
        FailUnreadable(GameConsts::SERVER_URL() + api, "a successful answer without its data", "");
}

void ServerManager::FailUnreadable(const std::string& url, std::string_view reason, std::string_view text) {
    // Only the size and hash of the text: a cut answer may hold a token that no parser found.
    engine::Debug::LogError(Format::Composite("answer of {0} unusable ({1}): {2}", url, std::string(reason),
                                              detail::SizeAndHash(text)));
    throw engine::OperationCanceledException("Request fail url =" + url);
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
