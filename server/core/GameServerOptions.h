#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "server/account/StartBalance.h"
#include "server/core/ServerLog.h"

namespace tindra::server {

/// How a GameServer runs. Only `salt` has no usable default; the server refuses to start without it.
struct GameServerOptions {
    std::string host = "127.0.0.1";  // address both listeners bind
    std::uint16_t port = 0;          // game server port; 0 picks a free one
    std::uint16_t timePort = 0;      // time service port; 0 picks a free one
    std::string databasePath =
        ":memory:";                     // SQLite file, ":memory:" (ends with the server) or postgresql://...
    int databasePool = 16;              // most PostgreSQL connections at once
    std::string salt;                   // request digest salt shared with the client; never logged
    std::optional<std::uint64_t> seed;  // fixes the sequence of game outcomes
    bool allowTestEndpoints = false;    // enables /v1/test/... (deleting one's own account)
    std::optional<StartBalance> newAccountBalance;  // test-only: what each new account starts with
    std::string offerwallSecret;                    // shared with the offer wall's postback; never logged
    int workerThreads = 64;                         // HTTP worker threads of the game server
    std::string webDir;        // folder served under /web/; empty: the Web folder of the assets
    std::string assetsDir;     // folder served under /assets/; empty: the assets' Addressables
    int readTimeoutMs = 2000;  // a request must fully arrive within this, else its connection ends
    std::string tlsCertFile;   // PEM certificate chain; with tlsKeyFile both ports serve HTTPS
    std::string tlsKeyFile;    // PEM private key of tlsCertFile
    LogSink log;               // empty: standard error
};

/// The ports the listeners really bound (the asked ones, or the free ones picked for 0).
struct GameServerPorts {
    std::uint16_t port = 0;
    std::uint16_t timePort = 0;
};

}  // namespace tindra::server
