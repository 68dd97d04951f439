#include <benchmark/benchmark.h>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <stdlib.h>
#include <string>

#include "engine/storage/KeyValueStore.h"

namespace {

// A store in a fresh folder under TMPDIR (or /tmp), removed afterwards. Set latency is dominated by
// the fsync of each commit, so it depends on the disk under that folder.
class BenchStore {
public:
    BenchStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tindra-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        m_Folder = pattern;
        m_Store.emplace(m_Folder / "store.db");
    }
    ~BenchStore() {
        m_Store.reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_Folder, ignored);
    }
    engine::KeyValueStore& Get() { return *m_Store; }

private:
    std::filesystem::path m_Folder;
    std::optional<engine::KeyValueStore> m_Store;
};

void BM_KeyValueStoreSetInt(benchmark::State& state) {
    BenchStore store;
    int value = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store.Get().SetInt("todayScratchedCard", ++value));
}
BENCHMARK(BM_KeyValueStoreSetInt)->Unit(benchmark::kMicrosecond);

void BM_KeyValueStoreSetString(benchmark::State& state) {
    BenchStore store;
    // Alternating values: writing the value already stored changes no page and skips the commit's sync.
    const std::string tokens[] = {std::string(64, 'a'), std::string(64, 'b')};
    int next = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store.Get().SetString("accessToken", tokens[next ^= 1]));
}
BENCHMARK(BM_KeyValueStoreSetString)->Unit(benchmark::kMicrosecond);

void BM_KeyValueStoreGetInt(benchmark::State& state) {
    BenchStore store;
    for (int i = 0; i < 100; ++i) store.Get().SetInt("key" + std::to_string(i), i);
    for (auto _ : state) benchmark::DoNotOptimize(store.Get().GetInt("key42", 0));
}
BENCHMARK(BM_KeyValueStoreGetInt)->Unit(benchmark::kMicrosecond);

void BM_KeyValueStoreGetString(benchmark::State& state) {
    BenchStore store;
    store.Get().SetString("facebookId", std::string(64, 'f'));
    for (auto _ : state) benchmark::DoNotOptimize(store.Get().GetString("facebookId"));
}
BENCHMARK(BM_KeyValueStoreGetString)->Unit(benchmark::kMicrosecond);

void BM_KeyValueStoreGetMissing(benchmark::State& state) {
    BenchStore store;
    for (auto _ : state) benchmark::DoNotOptimize(store.Get().GetInt("absent", 0));
}
BENCHMARK(BM_KeyValueStoreGetMissing)->Unit(benchmark::kMicrosecond);

}  // namespace
