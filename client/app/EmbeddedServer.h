#pragma once

#include <memory>

#include "client/core/Settings.h"

namespace tindra::server {
class GameServer;
}

namespace tindra::app {

/// The reference game server and time service run in-process on 127.0.0.1, for settings whose server or
/// time URL is "embedded". Its database is "server.db" in the data folder, so balances persist across
/// runs; salt and offer wall secret come from the settings; the test endpoints are on (the side bar's
/// data deletion uses them); its log lines go into the engine log. Stops when destroyed, after closing the
/// game client's connections to it. Main thread.
class EmbeddedServer {
public:
    /// Starts the server when `settings` asks for it and points the embedded URLs at it; null when no
    /// URL is "embedded". Throws (naming the cause) when the server cannot start.
    static std::unique_ptr<EmbeddedServer> StartIfNeeded(Settings& settings);
    ~EmbeddedServer();
    EmbeddedServer(const EmbeddedServer&) = delete;
    EmbeddedServer& operator=(const EmbeddedServer&) = delete;

private:
    explicit EmbeddedServer(std::unique_ptr<server::GameServer> server);
    std::unique_ptr<server::GameServer> m_Server;
};

}  // namespace tindra::app
