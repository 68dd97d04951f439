/*
 * Generates signed load and measures it. RunLoad starts one thread per token, each sending
 * SignedPost requests back to back until a shared deadline, then joins them and merges their
 * latencies. CPU time is read before the threads start and after they end, so it covers the whole
 * round.
 */
#include "bench/server/ServerLoad.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <sys/resource.h>
#include <thread>

#include "engine/net/FormEncoder.h"
#include "protocol/JsonRecord.h"
#include "protocol/ResponseCoding.h"
#include "protocol/ServerResponse.h"
#include "protocol/Signing.h"

namespace tindra::bench {
namespace {

using Clock = std::chrono::steady_clock;

// An empty string is how SignedPost reports a failed exchange, so it is caught before parsing.
// Otherwise the envelope's code must be 0.
bool Succeeded(const std::string& json) {
    if (json.empty()) return false;
    return protocol::FromJsonText<protocol::ServerResponse<protocol::EmptyResponse>>(json).code == 0;
}

// User plus system time of the whole process: the client threads count, and so does a server
// running in the same process.
double ProcessCpuSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace

// The parameters arrive by value, so client threads can share one record while each request adds
// its own fields. An empty token is left out, as for a login.
std::string SignedPost(httplib::Client& client, const std::string& salt, const std::string& path,
                       nlohmann::ordered_json parameters, const std::string& token) {
    parameters["t"] = static_cast<std::int64_t>(std::time(nullptr));
    if (!token.empty()) parameters["token"] = token;
    parameters["version_code"] = 1;
    parameters["test"] = 0;
    // The token covers the parameters added above, so a field added after this call would go
    // unsigned.
    auto form = protocol::CreateForm(parameters, protocol::CreateToken(parameters, salt));
    // The prefix turns "/v1/info" into "/v/v1/info".
    auto answer =
        client.Post(("/v" + path).c_str(), engine::EncodeForm(form), "application/x-www-form-urlencoded");
    if (!answer || answer->status != 200) return {};
    return protocol::DncodeServerResponse(answer->body);
}

LoadResult RunLoad(const std::vector<std::uint16_t>& ports, const std::string& salt,
                   const std::vector<std::string>& tokens, const std::string& path,
                   const nlohmann::ordered_json& record, double seconds) {
    std::vector<std::vector<double>> latencies(tokens.size());
    std::atomic<long> failures = 0;
    const double cpuBefore = ProcessCpuSeconds();
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        // The index is captured by value because the loop goes on changing it; the references stay
        // valid because the threads are joined before returning. Ports must not be empty. With
        // two, even clients use the first and odd ones the second.
        threads.emplace_back([&, i] {
            httplib::Client client("127.0.0.1", ports[i % ports.size()]);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            while (Clock::now() < end) {
                const auto start = Clock::now();
                if (!Succeeded(SignedPost(client, salt, path, record, tokens[i]))) ++failures;
                // Each thread appends only to its own list, sized beforehand, so no lock is
                // needed. Failed requests are timed too.
                latencies[i].push_back(
                    std::chrono::duration<double, std::micro>(Clock::now() - start).count());
            }
        });
    }
    for (auto& thread : threads) thread.join();
    const double cpuSeconds = ProcessCpuSeconds() - cpuBefore;
    std::vector<double> all;
    for (auto& list : latencies) all.insert(all.end(), list.begin(), list.end());
    std::sort(all.begin(), all.end());
    LoadResult result;
    result.failures = failures;
    // Without samples there is nothing to divide by or index.
    if (all.empty()) return result;
    result.requestsPerSecond = static_cast<double>(all.size()) / seconds;
    result.cpuMicrosPerRequest = cpuSeconds * 1e6 / static_cast<double>(all.size());
    result.p50Micros = all[all.size() / 2];
    // With 200 samples p50 reads index 100 and p99 index 198; a single sample serves as both.
    result.p99Micros = all[std::min(all.size() - 1, all.size() * 99 / 100)];
    return result;
}

}  // namespace tindra::bench
