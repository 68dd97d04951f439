// Signed requests per second and latency percentiles of the reference server on loopback, beside a bare
// cpp-httplib listener with the same threads that answers each path with a fixed body (a real answer
// captured once), under the same load generator, in alternating rounds (server, bare, server, ...). Beside
// the rates it gives the CPU time per answer, which other programs on the same cores barely move.
// With --postgres URI it also runs the server on that PostgreSQL database, once alone and once as two
// servers (each its own listener and connection pool) with the clients spread over both.
// Usage: server_bench [--threads N] [--clients N] [--seconds S] [--rounds N] [--mode both|server|bare]
//                     [--postgres postgresql://...]
//   --threads  HTTP worker threads of both servers (default 64, the server's own default)
//   --clients  client threads, each an account on its own kept-alive connection (default 50)
//   --seconds  length of one round (default 2); --rounds  rounds per endpoint and server (default 5)
// Pin it for stable figures, e.g. `taskset -c 2,3 server_bench`; only the ratio means much.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <httplib.h>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <vector>

#include "bench/server/ServerLoad.h"
#include "client/net/LoginProtocol.h"
#include "client/scratch/ScratchProtocol.h"
#include "protocol/JsonRecord.h"
#include "protocol/ResponseCoding.h"
#include "protocol/ServerResponse.h"
#include "server/GameServer.h"

namespace {

using namespace tindra;

struct Flags {
    int threads = 64;
    int clients = 50;
    double seconds = 2.0;
    int rounds = 5;
    std::string mode = "both";
    std::string postgres;
};

bool ParseFlags(int argc, char** argv, Flags& flags) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const char* value = argv[i + 1];
        if (name == "--threads")
            flags.threads = std::atoi(value);
        else if (name == "--clients")
            flags.clients = std::atoi(value);
        else if (name == "--seconds")
            flags.seconds = std::atof(value);
        else if (name == "--rounds")
            flags.rounds = std::atoi(value);
        else if (name == "--mode")
            flags.mode = value;
        else if (name == "--postgres")
            flags.postgres = value;
        else
            return false;
    }
    const bool modeKnown = flags.mode == "both" || flags.mode == "server" || flags.mode == "bare";
    return argc % 2 == 1 && modeKnown && flags.threads > 0 && flags.clients > 0 && flags.seconds > 0 &&
           flags.rounds > 0;
}

std::string RandomSalt() {
    std::mt19937_64 random(std::random_device{}());
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string salt;
    for (int i = 0; i < 32; ++i) salt += kAlphabet[random() % 36];
    return salt;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

struct Rounds {
    std::vector<double> rps, p50, p99, cpu;
    long failures = 0;
    void Add(const bench::LoadResult& run) {
        rps.push_back(run.requestsPerSecond);
        cpu.push_back(run.cpuMicrosPerRequest);
        p50.push_back(run.p50Micros / 1000);
        p99.push_back(run.p99Micros / 1000);
        failures += run.failures;
    }
    void Print(const std::string& who, const std::string& path) const {
        std::printf(
            "%-14s %-20s %8.0f requests/s   p50 %6.2f ms   p99 %6.2f ms   %6.1f us CPU each   "
            "failures %ld\n",
            who.c_str(), path.c_str(), Median(rps), Median(p50), Median(p99), Median(cpu), failures);
    }
};

}  // namespace

int main(int argc, char** argv) {
    Flags flags;
    if (!ParseFlags(argc, argv, flags)) {
        std::fprintf(stderr,
                     "usage: server_bench [--threads N] [--clients N] [--seconds S] [--rounds N] "
                     "[--mode both|server|bare] [--postgres URI]\n");
        return 2;
    }
    server::GameServerOptions options;
    options.salt = RandomSalt();
    options.seed = 1;
    options.workerThreads = flags.threads;
    options.log = [](server::LogLevel, std::string_view) {};

    struct Setup {
        std::string name;
        std::string database;
        int servers = 1;
    };
    std::vector<Setup> setups{{"sqlite x1", ":memory:", 1}};
    if (!flags.postgres.empty()) {
        setups.push_back({"postgres x1", flags.postgres, 1});
        setups.push_back({"postgres x2", flags.postgres, 2});
    }
    if (flags.mode == "bare") setups.resize(1);

    LoginProtocol::InfoRequest info{1, "US"};
    ScratchProtocol::ScratchRequest scratch{static_cast<std::int32_t>(E_ScratchDataUpdateMode::Get), 0};
    const std::vector<std::pair<std::string, nlohmann::ordered_json>> endpoints = {
        {"/v1/info", protocol::ToJson(info)}, {"/v1/scratch/action", protocol::ToJson(scratch)}};

    std::map<std::string, std::vector<Rounds>> results;  // per path, one per setup
    std::map<std::string, Rounds> anchors;               // per path, the bare listener's
    std::map<std::string, std::string> fixedBodies;
    std::vector<std::string> tokens;
    httplib::Server bare;
    std::thread bareThread;
    std::uint16_t barePort = 0;
    for (const Setup& setup : setups) {
        options.databasePath = setup.database;
        std::vector<std::unique_ptr<server::GameServer>> games;
        std::vector<std::uint16_t> ports;
        for (int i = 0; i < setup.servers; ++i) {
            games.push_back(std::make_unique<server::GameServer>(options));
            ports.push_back(games.back()->Start().port);
        }
        tokens.clear();
        httplib::Client login("127.0.0.1", ports.front());
        for (int i = 0; i < flags.clients; ++i) {
            const std::string device = "bench-" + std::to_string(i);
            LoginProtocol::LoginRequest request{device, 0, device, "Bench", "0"};
            auto text =
                bench::SignedPost(login, options.salt, "/v1/user/login", protocol::ToJson(request), "");
            tokens.push_back(
                protocol::FromJsonText<protocol::ServerResponse<LoginProtocol::LoginResponse>>(text)
                    .data.token);
        }
        if (barePort == 0) {
            // The bare listener answers what the game server answered once, so both move the same bytes.
            for (const auto& [path, record] : endpoints) {
                fixedBodies[path] = protocol::EncodeServerResponse(
                    bench::SignedPost(login, options.salt, path, record, tokens.front()));
            }
            // The library's own server with the same worker count: the anchor stays bare whatever the game
            // server's listener does.
            bare.new_task_queue = [threads = flags.threads] {
                return new httplib::ThreadPool(static_cast<std::size_t>(threads));
            };
            bare.set_keep_alive_max_count(100000);
            bare.set_tcp_nodelay(true);  // as the game server answers: Nagle and delayed ACKs cost ~40 ms
            bare.Post(R"(/v(/v1/.*))", [&fixedBodies](const httplib::Request& request,
                                                      httplib::Response& response,
                                                      const httplib::ContentReader& reader) {
                std::string body;
                reader([&body](const char* data, std::size_t size) { return body.append(data, size), true; });
                response.set_content(fixedBodies[request.matches[1].str()], "text/plain");
            });
            // A full listen backlog, as the game server has: the library's own (5) drops the clients' burst
            // of connections into SYN retries, a second lost from a round.
            int bareSocket = -1;
            bare.set_socket_options([&bareSocket](socket_t socket) {
                int yes = 1;
                ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
                bareSocket = socket;
            });
            const int bound = bare.bind_to_any_port("127.0.0.1");
            if (bound <= 0) {
                std::fprintf(stderr, "server_bench: the bare listener cannot bind\n");
                return 1;
            }
            ::listen(bareSocket, SOMAXCONN);
            barePort = static_cast<std::uint16_t>(bound);
            bareThread = std::thread([&bare] { bare.listen_after_bind(); });
        }
        // The anchor's rounds alternate with the first setup's, so a change in the machine's load meets both.
        const bool withAnchor = results.empty() && flags.mode != "server";
        for (const auto& [path, record] : endpoints) {
            Rounds server;
            for (int round = 0; round < flags.rounds; ++round) {
                if (flags.mode != "bare")
                    server.Add(bench::RunLoad(ports, options.salt, tokens, path, record, flags.seconds));
                if (withAnchor)
                    anchors[path].Add(
                        bench::RunLoad({barePort}, options.salt, tokens, path, record, flags.seconds));
            }
            results[path].push_back(server);
        }
        for (auto& game : games) game->Stop();
    }

    std::printf("%d worker threads, %d kept-alive clients, %d rounds of %.1f s, medians\n", flags.threads,
                flags.clients, flags.rounds, flags.seconds);
    for (const auto& [path, record] : endpoints) {
        const Rounds& anchor = anchors[path];
        for (std::size_t i = 0; i < setups.size() && flags.mode != "bare"; ++i)
            results[path][i].Print(setups[i].name, path);
        if (flags.mode != "server") anchor.Print("bare", path);
        if (flags.mode == "both" && Median(anchor.rps) > 0) {
            for (std::size_t i = 0; i < setups.size(); ++i)
                std::printf("ratio  %-14s %-20s %8.3f x bare\n", setups[i].name.c_str(), path.c_str(),
                            Median(results[path][i].rps) / Median(anchor.rps));
            // Each first-setup round over the bare round run right after it: the load they shared cancels.
            std::vector<double> paired;
            for (std::size_t round = 0; round < anchor.rps.size(); ++round)
                if (anchor.rps[round] > 0) paired.push_back(results[path][0].rps[round] / anchor.rps[round]);
            std::printf("ratio  %-14s %-20s %8.3f x bare, median of paired rounds\n", setups[0].name.c_str(),
                        path.c_str(), Median(paired));
            // The bare listener's CPU per answer over the server's: the rate ratio the same cores would give
            // were both bound by CPU, whatever else runs beside them.
            if (Median(results[path][0].cpu) > 0)
                std::printf("ratio  %-14s %-20s %8.3f x bare, by CPU per answer\n", setups[0].name.c_str(),
                            path.c_str(), Median(anchor.cpu) / Median(results[path][0].cpu));
        }
        if (setups.size() == 3 && Median(results[path][1].rps) > 0)
            std::printf("ratio  postgres x2 / x1 %-13s %8.3f\n", path.c_str(),
                        Median(results[path][2].rps) / Median(results[path][1].rps));
    }
    bare.stop();
    if (bareThread.joinable()) bareThread.join();
    return 0;
}
