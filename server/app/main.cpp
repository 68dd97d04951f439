// tindra-server: the reference game server and time service on two ports until SIGINT or SIGTERM.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <signal.h>
#include <string>

#include "server/GameServer.h"

namespace {

// getenv returns null for an unset variable, and a std::string must not be built from null, so
// unset and empty both read as "".
std::string FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

int main(int argc, char** argv) {
    tindra::server::GameServerOptions options;
    // Optional, so that leaving out --seed differs from passing 0.
    std::optional<std::uint64_t> seed;
    CLI::App app{"Tindra reference game server"};
    app.add_option("--host", options.host, "address both listeners bind")->capture_default_str();
    app.add_option("--port", options.port, "game server port, 0 for any free one")->capture_default_str();
    app.add_option("--time-port", options.timePort, "time service port, 0 for any free one")
        ->capture_default_str();
    app.add_option("--db", options.databasePath,
                   "SQLite file (\":memory:\" keeps nothing) or a postgresql:// URI of a shared database")
        ->capture_default_str();
    app.add_option("--db-pool", options.databasePool, "PostgreSQL connections this process keeps at most")
        ->check(CLI::Range(1, 1000))
        ->capture_default_str();
    app.add_option("--salt", options.salt, "request digest salt (else $TINDRA_SALT)");
    app.add_option("--seed", seed, "seed of the game outcomes, for repeatable runs");
    auto* testEndpoints =
        app.add_flag("--allow-test-endpoints", options.allowTestEndpoints, "enable /v1/test/... endpoints");
    // Holds the raw text until parsing is over; empty means the option was not given.
    std::string newAccountBalance;
    // Because of needs(), parsing fails unless --allow-test-endpoints is given as well.
    app.add_option("--new-account-balance", newAccountBalance,
                   "test only: tokens,dollars every new account starts with (\"1200000,12.00\")")
        ->needs(testEndpoints)
        ->check([](const std::string& text) {
            // A CLI11 check returns an empty string for a valid value and the error text
            // otherwise.
            return tindra::server::ParseStartBalance(text) ? std::string() : "expected tokens,dollars";
        });
    app.add_option("--offerwall-secret", options.offerwallSecret,
                   "offer wall postback secret (else $TINDRA_OFFERWALL_SECRET)");
    app.add_option("--threads", options.workerThreads, "game server worker threads")
        ->check(CLI::Range(1, 1024))
        ->capture_default_str();
    app.add_option("--web-dir", options.webDir,
                   "folder served under /web/ (else assets/Web beside the program)");
    app.add_option("--assets-dir", options.assetsDir,
                   "folder of downloadable assets served under /assets/ (else assets/Addressables beside the "
                   "program)");
    app.add_option("--read-timeout-ms", options.readTimeoutMs,
                   "a request (headers and body) must arrive within this, else its connection is closed")
        ->check(CLI::Range(1, 600'000))
        ->capture_default_str();
    auto* certificate =
        app.add_option("--tls-cert", options.tlsCertFile, "PEM certificate chain; serve HTTPS on both ports")
            ->check(CLI::ExistingFile);
    auto* key = app.add_option("--tls-key", options.tlsKeyFile, "PEM private key of --tls-cert")
                    ->check(CLI::ExistingFile);
    // Each option requires the other, so a certificate without its key, or the reverse, stops the
    // start instead of leaving TLS half configured.
    certificate->needs(key);
    key->needs(certificate);
    // On --help or a bad option this macro returns from main with CLI11's exit code, so the code
    // below sees only options that passed their checks.
    CLI11_PARSE(app, argc, argv);

    // Read after parsing, so a value on the command line wins over the environment.
    if (options.salt.empty()) options.salt = FromEnvironment("TINDRA_SALT");
    if (options.offerwallSecret.empty()) options.offerwallSecret = FromEnvironment("TINDRA_OFFERWALL_SECRET");
    if (options.salt.empty()) {
        std::fprintf(stderr, "tindra-server: no request salt; pass --salt or set TINDRA_SALT\n");
        // Exit code 2 marks the absent salt, while 1 marks an exception from the server.
        return 2;
    }
    options.seed = seed;
    // The option's check already ran the same parser on this text, so a value that got here
    // parses.
    if (!newAccountBalance.empty())
        options.newAccountBalance = tindra::server::ParseStartBalance(newAccountBalance);

    // Blocked before any thread starts, so only sigwait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // New threads inherit this mask, so it has to be set before the server is constructed. Without
    // it, the default action of either signal would end the process before Stop runs.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        // The options are moved from here and must not be read afterwards.
        tindra::server::GameServer server(std::move(options));
        server.Start();
        // Printed only after Start, since with port 0 the port is not known from the command line.
        std::printf("tindra-server: game server %s\n", server.BaseUrl().c_str());
        std::printf("tindra-server: time service %s\n", server.TimeUrl().c_str());
        // Output to a pipe or file is buffered, and the process now waits for a long time. Without
        // the flush, a program that started the server might not see the URLs.
        std::fflush(stdout);
        int received = 0;
        // Holds the main thread until one of the two signals arrives. Which one it was does not
        // matter, as both lead to the same stop.
        sigwait(&stopSignals, &received);
        server.Stop();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tindra-server: %s\n", error.what());
        return 1;
    }
    return 0;
}
