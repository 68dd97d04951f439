/*
 * Times both directions of the protocol's text handling without a network. The request side turns
 * a record into JSON, adds the common parameters, computes the token and builds the form. The
 * answer side decodes and parses a body that was encoded once before timing starts.
 */
#include <benchmark/benchmark.h>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "protocol/ResponseCoding.h"
#include "protocol/ServerResponse.h"
#include "protocol/Signing.h"

namespace {

constexpr std::string_view kSalt = "0123456789abcdef0123456789ABCDEF";

// A typical request: six fields of every kind the features send.
struct BenchRequest {
    int32_t action = 2;
    int32_t is_rv = 1;
    int64_t card_id = 1700000000123;
    float cash = 12.01f;
    std::string code = "INVITE42";
    std::vector<int32_t> numbers{3, 14, 15, 26, 35};
};
TINDRA_JSON_RECORD(BenchRequest, action, is_rv, card_id, cash, code, numbers);

struct BenchReward {
    int32_t id = 0;
    int32_t type = 0;
    float reward = 0;
    std::string title;
};
TINDRA_JSON_RECORD(BenchReward, id, type, reward, title);

struct BenchPayload {
    int64_t current_coins = 0;
    float current_cash = 0;
    std::vector<BenchReward> rewards;
};
TINDRA_JSON_RECORD(BenchPayload, current_coins, current_cash, rewards);

void BM_SignRequest(benchmark::State& state) {
    const BenchRequest request;
    for (auto _ : state) {
        // The parameters are rebuilt in each iteration, so the record's conversion to JSON is part
        // of the measured time.
        nlohmann::ordered_json parameters = protocol::ToJson(request);
        parameters["t"] = int64_t{1700000000};
        parameters["token"] = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";
        parameters["version_code"] = 7;
        parameters["test"] = 0;
        // The digest is computed once the last parameter is in place and is handed to CreateForm
        // separately, so it is not part of its own input.
        std::string digest = protocol::CreateToken(parameters, kSalt);
        benchmark::DoNotOptimize(protocol::CreateForm(parameters, digest));
    }
}
BENCHMARK(BM_SignRequest)->Unit(benchmark::kMicrosecond);

// An answer body whose envelope JSON is about 2 KB.
std::string TwoKilobyteBody() {
    protocol::ServerResponse<BenchPayload> response{.code = 0, .t = 1700000000, .msg = "ok"};
    response.data.current_coins = 123456;
    response.data.current_cash = 3.3f;
    // The condition serialises the whole response again before each reward, which is affordable
    // only because this runs outside the timed loop. It stops at the first text of 2048 bytes or
    // more, so the overshoot is less than one reward's text. Reward 3 is {3, 0, 0.75} plus its
    // title.
    for (int32_t id = 0; protocol::ToJsonText(response).size() < 2048; ++id) {
        response.data.rewards.push_back(
            {id, id % 3, 0.25f * static_cast<float>(id), "Prize nº" + std::to_string(id)});
    }
    return protocol::EncodeServerResponse(protocol::ToJsonText(response));
}

void BM_DecodeAnswer(benchmark::State& state) {
    const std::string body = TwoKilobyteBody();
    for (auto _ : state) {
        auto response = protocol::FromJsonText<protocol::ServerResponse<BenchPayload>>(
            protocol::DncodeServerResponse(body));
        // The builder adds at least one reward, so an empty list means the round trip lost data,
        // and the throw keeps such a run from being reported as a timing.
        if (response.data.rewards.empty()) throw std::logic_error("answer did not decode");
        benchmark::DoNotOptimize(response);
    }
    // Throughput counts the encoded body, not the JSON inside it.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_DecodeAnswer)->Unit(benchmark::kMicrosecond);

}  // namespace
