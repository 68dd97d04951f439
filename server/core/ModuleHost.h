#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "server/core/EndpointRegistry.h"
#include "server/core/GameServerOptions.h"
#include "server/core/ServerClock.h"
#include "server/core/ServerLog.h"
#include "server/core/ServerModule.h"
#include "server/core/ServerRandom.h"
#include "server/core/storage/MigrationRegistry.h"

namespace tindra::server {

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
    std::vector<std::unique_ptr<ServerModule>> m_Modules;
};

}  // namespace tindra::server
