// Signed requests per second and latency percentiles of the reference server on loopback.
// Usage: server_bench [seconds per endpoint, default 3] [client threads, default 8]
// The server runs in-process with 2 HTTP worker threads; each client thread keeps one connection alive.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <httplib.h>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "client/net/LoginProtocol.h"
#include "client/scratch/ScratchProtocol.h"
#include "engine/net/FormEncoder.h"
#include "protocol/JsonRecord.h"
#include "protocol/ResponseCoding.h"
#include "protocol/ServerResponse.h"
#include "protocol/Signing.h"
#include "server/GameServer.h"

namespace {

using namespace tindra;
using Clock = std::chrono::steady_clock;

std::string Salt() {
    std::mt19937_64 random(std::random_device{}());
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string salt;
    for (int i = 0; i < 32; ++i) salt += kAlphabet[random() % 36];
    return salt;
}

/// Signs `record` like the client's request channel and posts it on `client`; the decoded answer or empty.
std::string SignedPost(httplib::Client& client, const std::string& salt, const std::string& path,
                       nlohmann::ordered_json parameters, const std::string& token) {
    parameters["t"] = static_cast<std::int64_t>(std::time(nullptr));
    if (!token.empty()) parameters["token"] = token;
    parameters["version_code"] = 1;
    parameters["test"] = 0;
    auto form = protocol::CreateForm(parameters, protocol::CreateToken(parameters, salt));
    auto answer =
        client.Post(("/v" + path).c_str(), engine::EncodeForm(form), "application/x-www-form-urlencoded");
    if (!answer || answer->status != 200) return {};
    return protocol::DncodeServerResponse(answer->body);
}

struct Run {
    double requestsPerSecond = 0;
    double p50 = 0, p99 = 0;
    long failures = 0;
};

Run Measure(std::uint16_t port, const std::string& salt, const std::vector<std::string>& tokens,
            const std::string& path, const nlohmann::ordered_json& record, double seconds) {
    std::vector<std::vector<double>> latencies(tokens.size());
    std::atomic<long> failures = 0;
    auto end = Clock::now() + std::chrono::duration<double>(seconds);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        threads.emplace_back([&, i] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            while (Clock::now() < end) {
                auto start = Clock::now();
                auto text = SignedPost(client, salt, path, record, tokens[i]);
                auto envelope = protocol::FromJsonText<protocol::ServerResponse<protocol::EmptyResponse>>(
                    text.empty() ? "{\"code\":-1}" : text);
                if (envelope.code != 0) ++failures;
                latencies[i].push_back(
                    std::chrono::duration<double, std::micro>(Clock::now() - start).count());
            }
        });
    }
    for (auto& thread : threads) thread.join();
    std::vector<double> all;
    for (auto& list : latencies) all.insert(all.end(), list.begin(), list.end());
    std::sort(all.begin(), all.end());
    Run run;
    run.failures = failures;
    if (all.empty()) return run;
    run.requestsPerSecond = static_cast<double>(all.size()) / seconds;
    run.p50 = all[all.size() / 2];
    run.p99 = all[std::min(all.size() - 1, all.size() * 99 / 100)];
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
    int clients = argc > 2 ? std::atoi(argv[2]) : 8;
    server::GameServerOptions options;
    options.salt = Salt();
    options.seed = 1;
    options.workerThreads = 2;
    options.log = [](server::LogLevel, std::string_view) {};
    server::GameServer game(options);
    auto ports = game.Start();

    std::vector<std::string> tokens;
    httplib::Client login("127.0.0.1", ports.port);
    for (int i = 0; i < clients; ++i) {
        LoginProtocol::LoginRequest request{"bench-" + std::to_string(i), 0, "bench-" + std::to_string(i),
                                            "Bench", "0"};
        auto text = SignedPost(login, options.salt, "/v1/user/login", protocol::ToJson(request), "");
        tokens.push_back(
            protocol::FromJsonText<protocol::ServerResponse<LoginProtocol::LoginResponse>>(text).data.token);
    }

    LoginProtocol::InfoRequest info{1, "US"};
    ScratchProtocol::ScratchRequest scratch{static_cast<std::int32_t>(E_ScratchDataUpdateMode::Get), 0};
    std::printf("reference server, 2 worker threads, %d keep-alive clients, %.1f s per endpoint\n", clients,
                seconds);
    for (auto [path, record] : {std::pair{"/v1/info", protocol::ToJson(info)},
                                std::pair{"/v1/scratch/action", protocol::ToJson(scratch)}}) {
        Run run = Measure(ports.port, options.salt, tokens, path, record, seconds);
        std::printf("%-20s %8.0f requests/s   p50 %7.0f us   p99 %7.0f us   failures %ld\n", path,
                    run.requestsPerSecond, run.p50, run.p99, run.failures);
    }
    game.Stop();
    return 0;
}
