#include "client/net/ServerManager.h"

#include <chrono>
#include <exception>
#include <memory>

#include "client/core/GameConsts.h"
#include "engine/async/Cancellation.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"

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

engine::Task<std::string> ServerManager::GetRequestAsync(std::string url, [[maybe_unused]] bool withBlock,
                                                         std::optional<std::chrono::milliseconds> timeout) {
    auto request = engine::HttpRequest::Get(url);
    request.timeout = timeout;
    engine::HttpResult result = co_await Http().Send(std::move(request));
    if (!result.Succeeded()) {
        engine::Debug::LogError(result.errorText);
        throw engine::OperationCanceledException("Request fail url =" + url);
    }
    co_return std::move(result.body);
}

engine::HttpClient& ServerManager::Http() {
    static engine::HttpClient client;
    return client;
}

}  // namespace tindra
