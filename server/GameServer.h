#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "server/core/GameServerOptions.h"
#include "server/core/ModuleHost.h"
#include "server/core/ServerClock.h"
#include "server/core/ServerLog.h"
#include "server/core/ServerRandom.h"

namespace tindra::server {

class HttpListener;
class IStorage;
class RequestPipeline;
class TlsContext;

/// The reference game server and its time service, as a library: the `tindra-server` program wraps it
/// and the client starts it in-process ("embedded"). The game server answers signed POSTs at
/// "/v" + "/v1/..." (BaseUrl() ends in the stage segment "/v"); the time service answers GET /v1/now on
/// its own port; GET /web/... on the game port serves the web folder's files. Construct, optionally add
/// modules or endpoints through Host(), then Start(); call from one thread. Requests run on the listeners'
/// worker threads until Stop() or destruction.
class GameServer {
public:
    /// Registers every module. Throws std::invalid_argument when the salt is empty.
    explicit GameServer(GameServerOptions options);
    /// Stops first.
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    /// Where modules registered; more may be added before Start().
    ModuleHost& Host() { return m_Host; }
    /// The clock every rule reads; tests move it.
    ServerClock& Clock() { return m_Clock; }
    /// The store; null before Start().
    IStorage* Storage() { return m_Storage.get(); }

    /// Opens the store and brings its schema up to date, then binds both listeners; the bound ports.
    /// Throws (StorageError, std::runtime_error naming the address) and stays stopped when any step fails.
    GameServerPorts Start();
    /// Stops both listeners and waits for running requests. Safe to call twice.
    void Stop();

    /// "http://host:port/v" ("https://" with TLS); request paths ("/v1/info") are appended. Valid after
    /// Start().
    std::string BaseUrl() const;
    /// "http://host:timePort/v1/now" ("https://" with TLS). Valid after Start().
    std::string TimeUrl() const;
    /// "http://host:port/web", where the web folder's files are served (WebUrl() + "/term.html"). Valid
    /// after Start().
    std::string WebUrl() const;
    /// "http://host:port/assets", where the downloadable asset files are served (the catalogue's remote
    /// base URL). Valid after Start().
    std::string AssetsUrl() const;
    const GameServerPorts& Ports() const { return m_Ports; }

private:
    // Takes the test clock's offset other processes on the database may have moved.
    void ReadSharedClock();
    std::string Origin(std::uint16_t port) const;
    void AddRoutes();

    GameServerOptions m_Options;
    std::filesystem::path m_WebFolder;
    std::filesystem::path m_AssetsFolder;
    ServerClock m_Clock;
    ServerLog m_Log;
    ServerRandom m_Random;
    ModuleHost m_Host;
    std::unique_ptr<IStorage> m_Storage;
    std::unique_ptr<RequestPipeline> m_Pipeline;
    std::unique_ptr<TlsContext> m_Tls;
    std::unique_ptr<HttpListener> m_Game;
    std::unique_ptr<HttpListener> m_Time;
    GameServerPorts m_Ports;
};

}  // namespace tindra::server
