/*
 * Starts a game server inside this process when the settings ask for one, and rewrites their URLs
 * to point at it. StartIfNeeded fills the options, starts the server and passes it to the returned
 * object, which owns it. The caller has to keep that object for as long as the URLs are in use,
 * since its destructor stops the server.
 */
#include "client/app/EmbeddedServer.h"

#include <string>

#include "client/net/ServerManager.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/PrivateFile.h"
#include "server/GameServer.h"

namespace tindra::app {

std::unique_ptr<EmbeddedServer> EmbeddedServer::StartIfNeeded(Settings& settings) {
    const bool serverEmbedded = settings.serverUrl == kEmbedded;
    const bool timeEmbedded = settings.timeUrl == kEmbedded;
    // An assets URL of "embedded" does not start the server by itself; it is replaced only when
    // one of these two does.
    if (!serverEmbedded && !timeEmbedded) return nullptr;

    server::GameServerOptions options;
    options.host = "127.0.0.1";
    const auto database = settings.dataDir / "server.db";
    // Made first with owner-only access: SQLite gives its log and index files the same mode.
    if (std::string error; !engine::CreatePrivateFile(database, error)) engine::Debug::LogError(error);
    options.databasePath = database.string();
    options.salt = settings.salt;
    options.offerwallSecret = settings.offerwallSecret;
    options.allowTestEndpoints = true;
    options.workerThreads = 8;
    // Called from the listeners' worker threads; the engine log takes entries from any thread.
    options.log = [](server::LogLevel level, std::string_view line) {
        const std::string message = "[server] " + std::string(line);
        if (level == server::LogLevel::Error) {
            engine::Debug::LogError(message);
        } else if (level == server::LogLevel::Warning) {
            engine::Debug::LogWarning(message);
        } else {
            engine::Debug::Log(message);
        }
    };
    auto gameServer = std::make_unique<server::GameServer>(std::move(options));
    // Comes before any setting is changed, so if it throws, the settings are as the caller passed
    // them.
    gameServer->Start();
    if (serverEmbedded) {
        settings.serverUrl = gameServer->BaseUrl();
        // Applied only when the game server is embedded, not for the time service alone.
        ApplyWebPageDefaults(settings, gameServer->WebUrl());
    }
    if (timeEmbedded) settings.timeUrl = gameServer->TimeUrl();
    if (settings.assetsUrl == kEmbedded) settings.assetsUrl = gameServer->AssetsUrl();
    engine::Debug::Log("the embedded server keeps its database in " +
                       (settings.dataDir / "server.db").string());
    // Plain `new`, because the constructor is private and std::make_unique could not call it.
    return std::unique_ptr<EmbeddedServer>(new EmbeddedServer(std::move(gameServer)));
}

EmbeddedServer::EmbeddedServer(std::unique_ptr<server::GameServer> server) : m_Server(std::move(server)) {}

EmbeddedServer::~EmbeddedServer() {
    // The game's kept-alive connections would otherwise hold server workers until they time out.
    ServerManager::Http().CloseConnections();
    if (m_Server) m_Server->Stop();
}

}  // namespace tindra::app
