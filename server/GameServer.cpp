/*
 * Owns the store, the request pipeline and two HTTP listeners, and ties them together for the
 * lifetime of one server. The constructor checks the options and registers the modules, so their
 * migrations and endpoints are known before Start opens the store, applies the migrations, builds
 * the pipeline and binds the ports. A signed POST then runs on a listener's worker thread through
 * the route handler, the endpoint lookup and the pipeline, while the time service and the static
 * files skip the pipeline. Stop tears the listeners down before the objects their handlers use.
 */
#include "server/GameServer.h"

#include <stdexcept>

#include "server/ServerModules.h"
#include "server/core/HttpListener.h"
#include "server/core/RequestPipeline.h"
#include "server/core/StaticFiles.h"
#include "server/core/TimeService.h"
#include "server/core/TlsContext.h"
#include "server/core/storage/PostgresStorage.h"
#include "server/core/storage/SqliteStorage.h"
#include "server/testing/SharedClock.h"

namespace tindra::server {
namespace {

/// Largest request body accepted; larger ones get HTTP 413 before any parsing.
constexpr std::size_t kBodyLimit = 64 * 1024;
/// The stage segment in front of every signed path.
constexpr std::string_view kStage = "/v";
constexpr int kTimeThreads = 4;

}  // namespace

// The host is built from the clock, log and random source, so the class declares those members
// before it. Modules register last, once the options have passed the checks.
GameServer::GameServer(GameServerOptions options)
    : m_Options(std::move(options)),
      m_Log(m_Options.log),
      m_Random(m_Options.seed),
      m_Host(m_Options, m_Clock, m_Random, m_Log) {
    if (m_Options.salt.empty())
        throw std::invalid_argument("the request salt is empty; the server needs one");
    if (m_Options.workerThreads < 1)
        throw std::invalid_argument("the server needs at least one worker thread");
    if (m_Options.readTimeoutMs < 1) throw std::invalid_argument("the read time-out must be at least 1 ms");
    // Both files or neither: Start and Origin look at the certificate alone to decide whether TLS
    // is on.
    if (m_Options.tlsCertFile.empty() != m_Options.tlsKeyFile.empty())
        throw std::invalid_argument("TLS needs both a certificate and a key file");
    m_WebFolder = m_Options.webDir.empty() ? DefaultWebFolder() : std::filesystem::path(m_Options.webDir);
    m_AssetsFolder =
        m_Options.assetsDir.empty() ? DefaultAssetsFolder() : std::filesystem::path(m_Options.assetsDir);
    AddServerModules(m_Host);
}

GameServer::~GameServer() {
    Stop();
}

GameServerPorts GameServer::Start() {
    // The game listener doubles as the "started" mark. Stop clears it, so Start may be called
    // again afterwards.
    if (m_Game) throw std::logic_error("the game server is already started");
    try {
        if (IsPostgresUri(m_Options.databasePath))
            m_Storage = std::make_unique<PostgresStorage>(m_Options.databasePath, m_Options.databasePool);
        else
            m_Storage = std::make_unique<SqliteStorage>(m_Options.databasePath);
        // Must come before the listeners start, since requests expect the tables to exist.
        m_Host.Migrations().ApplyAll(*m_Storage);
        m_Pipeline = std::make_unique<RequestPipeline>(*m_Storage, m_Clock, m_Random, m_Log,
                                                       m_Host.Endpoints().Verifier(), m_Options.salt);
        if (!m_Options.tlsCertFile.empty())
            m_Tls = std::make_unique<TlsContext>(m_Options.tlsCertFile, m_Options.tlsKeyFile);
        // Both listeners share the body limit, read time-out and TLS context; the thread count
        // alone changes between the two constructions.
        ListenerLimits limits;
        limits.payloadLimit = kBodyLimit;
        limits.readTimeout = std::chrono::milliseconds(m_Options.readTimeoutMs);
        limits.tls = m_Tls ? m_Tls->Get() : nullptr;
        limits.threads = m_Options.workerThreads;
        m_Game = std::make_unique<HttpListener>(limits);
        limits.threads = kTimeThreads;
        m_Time = std::make_unique<HttpListener>(limits);
        // Routes go in before either listener starts, so the first request already finds its
        // handler, and after the store and pipeline exist, because the handlers dereference both.
        AddRoutes();
        // The URLs are built from the ports returned here, not from the requested ones, so they
        // are right only after both calls.
        m_Ports.port = m_Game->Start(m_Options.host, m_Options.port);
        m_Ports.timePort = m_Time->Start(m_Options.host, m_Options.timePort);
    } catch (...) {
        // A failure can come after the game listener is already running, for example when the time
        // port is taken. Stop undoes whatever was built, and the caller gets the original
        // exception.
        Stop();
        throw;
    }
    m_Log.Info("game server at " + BaseUrl() + ", time service at " + TimeUrl());
    if (m_WebFolder.empty()) m_Log.Warning("no web folder found; " + WebUrl() + " serves nothing");
    if (m_AssetsFolder.empty()) m_Log.Warning("no assets folder found; " + AssetsUrl() + " serves nothing");
    return m_Ports;
}

// The listeners go first because their handlers use the pipeline and their limits carry the TLS
// context's pointer. Resetting an empty pointer does nothing, so the destructor can call this
// again. The store is kept, and Storage() still returns it until the next Start or destruction.
void GameServer::Stop() {
    m_Game.reset();
    m_Time.reset();
    m_Pipeline.reset();
    m_Tls.reset();
    m_Ports = {};
}

void GameServer::AddRoutes() {
    httplib::Server& game = m_Game->Http();
    // Read through a content reader: the library's plain handlers refuse form bodies above its compiled-in
    // 8 KiB, below our limit. The library checks the limit only for bodies with a length, so it is
    // checked here too, for chunked ones.
    game.Post(R"(/v(/v1/.*))", [this](const httplib::Request& request, httplib::Response& response,
                                      const httplib::ContentReader& reader) {
        std::string body;
        std::size_t pendingSize = 0;
        bool read = reader([&body, &pendingSize](const char* data, std::size_t size) {
            // Checked before appending, so the buffer never grows past the limit. With 60,000
            // bytes held and 8,000 arriving, 68,000 exceeds 65,536: the piece is dropped and its
            // size kept for choosing the status below.
            if (body.size() + size > kBodyLimit) {
                pendingSize = size;
                return false;
            }
            body.append(data, size);
            return true;
        });
        if (!read) {
            // Too large, or the body did not arrive in time (or at all): what is left unread ends the
            // connection.
            response.status = body.size() + pendingSize > kBodyLimit ? 413 : 408;
            HttpListener::CloseAfterAnswer();
            return;
        }
        // The captured group lacks the stage segment: a POST to /v/v1/info is looked up as
        // /v1/info. Unsigned posts are looked up first and get the raw body, without the pipeline.
        if (const auto* unsignedPost = m_Host.FindUnsignedPost(request.matches[1].str())) {
            HttpReply reply = (*unsignedPost)(*m_Storage, m_Clock.Now(), body);
            response.status = reply.status;
            response.set_content(reply.body, reply.contentType);
            return;
        }
        const Endpoint* endpoint = m_Host.Endpoints().Find(request.matches[1].str());
        if (endpoint == nullptr) {
            response.status = 404;
            response.set_content("no such endpoint", "text/plain");
            return;
        }
        // Before the pipeline runs, so the endpoint sees the current offset.
        ReadSharedClock();
        HttpReply reply = m_Pipeline->Handle(*endpoint, body);
        response.status = reply.status;
        response.set_content(reply.body, reply.contentType);
    });
    // Shared by both listeners; the log line gets the path but no exception details, and the
    // client gets a bare 500.
    auto onException = [this](const httplib::Request& request, httplib::Response& response,
                              std::exception_ptr) {
        m_Log.Error(request.path + ": request failed outside the handler");
        response.status = 500;
    };
    game.set_exception_handler(onException);
    m_Time->Http().set_exception_handler(onException);
    AddTimeService(m_Time->Http(), m_Clock, [this] { ReadSharedClock(); });
    AddStaticFiles(game, kWebPrefix, m_WebFolder);
    AddStaticFiles(game, kAssetsPrefix, m_AssetsFolder);
}

void GameServer::ReadSharedClock() {
    // Only the test endpoints move the shared clock, so a server without them never pays for the read.
    if (!m_Options.allowTestEndpoints) return;
    // The read transaction is a temporary and ends with this statement, before the request's own
    // work begins.
    m_Clock.SetSharedOffset(StoredSharedClock(*m_Storage->BeginRead()));
}

std::string GameServer::Origin(std::uint16_t port) const {
    bool ipv6 = m_Options.host.find(':') != std::string::npos;
    std::string host = ipv6 ? "[" + m_Options.host + "]" : m_Options.host;
    return (m_Options.tlsCertFile.empty() ? "http://" : "https://") + host + ":" + std::to_string(port);
}

std::string GameServer::BaseUrl() const {
    return Origin(m_Ports.port) + std::string(kStage);
}

std::string GameServer::TimeUrl() const {
    return Origin(m_Ports.timePort) + kTimeServicePath;
}

std::string GameServer::WebUrl() const {
    return Origin(m_Ports.port) + std::string(kWebPrefix);
}

std::string GameServer::AssetsUrl() const {
    return Origin(m_Ports.port) + std::string(kAssetsPrefix);
}

}  // namespace tindra::server
