#pragma once

#include <cstdint>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tindra::bench {

/// Signs `parameters` like the client's request channel and posts them to "/v" + `path` on `client`; the
/// decoded envelope JSON, or empty when the HTTP exchange failed.
std::string SignedPost(httplib::Client& client, const std::string& salt, const std::string& path,
                       nlohmann::ordered_json parameters, const std::string& token);

/// What one load run saw: answers per second and the latency percentiles over every request.
struct LoadResult {
    double requestsPerSecond = 0;
    double p50Micros = 0;
    double p99Micros = 0;
    long failures = 0;  // no answer, or an envelope code other than 0
    // CPU time of the whole process (load generator and server) per answer: unlike the rate, barely moved
    // by other programs on the same cores.
    double cpuMicrosPerRequest = 0;
};

/// One client thread per token, each on its own kept-alive connection to one of `ports` in turn, posting
/// the signed `record` to `path` back to back for `seconds`.
LoadResult RunLoad(const std::vector<std::uint16_t>& ports, const std::string& salt,
                   const std::vector<std::string>& tokens, const std::string& path,
                   const nlohmann::ordered_json& record, double seconds);

}  // namespace tindra::bench
