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
/// game client's connections to it. Its /assets/ route serves the assets folder's Addressables. Main thread.
class EmbeddedServer {
public:
    /// Starts the server when the server or time URL is "embedded" and points the embedded URLs (the assets
    /// URL too) at it; null otherwise. Throws (naming the cause) when the server cannot start.
    static std::unique_ptr<EmbeddedServer> StartIfNeeded(Settings& settings);
    ~EmbeddedServer();
    EmbeddedServer(const EmbeddedServer&) = delete;
    EmbeddedServer& operator=(const EmbeddedServer&) = delete;

private:
    explicit EmbeddedServer(std::unique_ptr<server::GameServer> server);
    std::unique_ptr<server::GameServer> m_Server;
};

}  // namespace tindra::app
