#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/core/EndpointRegistry.h"
#include "server/core/GameServerOptions.h"
#include "server/core/RequestPipeline.h"
#include "server/core/ServerClock.h"
#include "server/core/ServerLog.h"
#include "server/core/ServerModule.h"
#include "server/core/ServerRandom.h"
#include "server/core/storage/MigrationRegistry.h"

namespace tindra::server {

class IStorage;

/// A POST that a partner's server sends rather than the game client (an offer wall's postback): not signed
/// like the game's requests and carrying no token, so the handler checks its own credentials. It runs on a
/// worker thread with the raw body (size-limited like every request) and opens its own transaction.
using UnsignedPostHandler =
    std::function<HttpReply(IStorage& storage, std::int64_t now, std::string_view body)>;

/// What modules register into, and the services they may keep references to (all live as long as the
/// server). Filled on one thread before the server starts; read-only while it runs.
class ModuleHost {
public:
    ModuleHost(const GameServerOptions& options, ServerClock& clock, ServerRandom& random, ServerLog& log)
        : m_Options(options), m_Clock(clock), m_Random(random), m_Log(log) {}
    ModuleHost(const ModuleHost&) = delete;
    ModuleHost& operator=(const ModuleHost&) = delete;

    /// Creates a module, which registers itself from its constructor; the host owns it.
    template <class Module, class... Args>
    Module& Add(Args&&... args) {
        auto module = std::make_unique<Module>(std::forward<Args>(args)...);
        Module& added = *module;
        m_Modules.push_back(std::move(module));
        return added;
    }

    EndpointRegistry& Endpoints() { return m_Endpoints; }
    /// Routes POST /v + `path` to `handler` instead of the signed pipeline.
    void AddUnsignedPost(std::string path, UnsignedPostHandler handler) {
        m_UnsignedPosts[std::move(path)] = std::move(handler);
    }
    /// The handler of an unsigned POST path, or null.
    const UnsignedPostHandler* FindUnsignedPost(const std::string& path) const {
        auto found = m_UnsignedPosts.find(path);
        return found == m_UnsignedPosts.end() ? nullptr : &found->second;
    }
    MigrationRegistry& Migrations() { return m_Migrations; }
    const GameServerOptions& Options() const { return m_Options; }
    ServerClock& Clock() { return m_Clock; }
    ServerRandom& Random() { return m_Random; }
    ServerLog& Log() { return m_Log; }

private:
    const GameServerOptions& m_Options;
    ServerClock& m_Clock;
    ServerRandom& m_Random;
    ServerLog& m_Log;
    EndpointRegistry m_Endpoints;
    MigrationRegistry m_Migrations;
    std::map<std::string, UnsignedPostHandler, std::less<>> m_UnsignedPosts;
    std::vector<std::unique_ptr<ServerModule>> m_Modules;
};

}  // namespace tindra::server
