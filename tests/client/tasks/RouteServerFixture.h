#pragma once

#include <chrono>
#include <httplib.h>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "client/core/GameConsts.h"
#include "client/core/Settings.h"
#include "engine/platform/AppInfo.h"
#include "tests/client/net/GameServerFixture.h"
#include "tests/client/rewards/RewardPopupFixture.h"
#include "tests/support/LogCapture.h"

namespace tindra::testing {

inline constexpr const char* kTaskRewardApi = "/v1/task/reward";
inline constexpr const char* kTaskStatusApi = "/v1/task/status";

/// A headless game with the main page and a game server on loopback that answers each API path with the
/// reply set for it (an envelope with code 0 and empty data when none is set) and counts the requests.
class RouteServerFixture : public RewardPopupFixture {
protected:
    static constexpr std::int32_t kServerTime = 1'935'889'321;  // 2031-05-07 03:02:01 UTC

    explicit RouteServerFixture(std::initializer_list<const char*> apis) {
        for (const char* api : apis) {
            timeService.Routes().Post(
                std::string("/v") + api,
                [state = m_State, api = std::string(api)](const httplib::Request&, httplib::Response& out) {
                    ServerReply reply = Envelope(0);
                    int delayMs = 0;
                    {
                        std::lock_guard lock(state->mutex);
                        ++state->posts[api];
                        if (auto found = state->replies.find(api); found != state->replies.end())
                            reply = found->second;
                        delayMs = state->delays[api];
                    }
                    if (delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
                    out.status = reply.status;
                    out.set_content(reply.body, "text/plain");
                });
        }
        SyncServerClock(kServerTime);
        UseServer();
        engine::AppInfo::Set(57, "1.0.57");
    }

    void Reply(const std::string& api, ServerReply reply) {
        std::lock_guard lock(m_State->mutex);
        m_State->replies[api] = std::move(reply);
    }
    /// Holds each answer of `api` back for `ms` of real time (a slow network).
    void Delay(const std::string& api, int ms) {
        std::lock_guard lock(m_State->mutex);
        m_State->delays[api] = ms;
    }
    int Posts(const std::string& api) const {
        std::lock_guard lock(m_State->mutex);
        auto found = m_State->posts.find(api);
        return found == m_State->posts.end() ? 0 : found->second;
    }
    /// Points the client at `url` (".../v"), or back at the loopback server when empty.
    void UseServer(std::string url = "") {
        Settings settings;
        settings.dataDir = folder.Path();
        settings.serverUrl = url.empty() ? timeService.Url("/v") : url;
        settings.salt = "0123456789abcdef0123456789ABCDEF";
        GameConsts::Use(settings);
    }
    /// Runs `task` to its end, pumping frames while the server answers.
    void Await(engine::Task<void> task) {
        engine::TaskScope scope;
        bool done = false;
        engine::Spawn(scope, SetWhenDone(std::move(task), &done));
        if (!PumpUntil([&] { return done; })) ADD_FAILURE() << "the task did not end";
    }
    /// A server that refuses connections: requests fail as a lost network does.
    void UseUnreachableServer() { UseServer("http://127.0.0.1:1/v"); }

private:
    // Shared with the server's handlers, which may still run while the fixture goes.
    struct State {
        std::mutex mutex;
        std::map<std::string, ServerReply> replies;
        std::map<std::string, int> posts;
        std::map<std::string, int> delays;
    };
    std::shared_ptr<State> m_State = std::make_shared<State>();

protected:
    engine::testing::LogCapture logs;
};

}  // namespace tindra::testing
