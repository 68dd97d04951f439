// The real main page from its template, beside its anchor (plain SDL replaying the page's own draw
// list). Run them interleaved on one core, e.g.
//   taskset -c 2 client_bench --benchmark_repetitions=7 --benchmark_enable_random_interleaving=true
//       --benchmark_report_aggregates_only=true
// Feature screens add their benchmarks beside these.
#include <benchmark/benchmark.h>
#include <string>

#include "bench/client/MainPageHost.h"
#include "bench/support/PlainSdlReplay.h"
#include "engine/ui/Text.h"

namespace tindra {
namespace {

using ::bench::kHeight;
using ::bench::kWidth;
using ::bench::MainPageHost;

void BM_MainPagePlainSdlReplay(benchmark::State& state) {
    MainPageHost host;
    bench::PlainSdlReplay replay(host.canvasRenderer.LastFrame(), kWidth, kHeight);
    replay.Frame();
    for (auto _ : state) replay.Frame();
}
BENCHMARK(BM_MainPagePlainSdlReplay)->Unit(benchmark::kMillisecond);

void BM_MainPageNothingChanged(benchmark::State& state) {
    MainPageHost host;
    if (host.page == nullptr) return state.SkipWithError("the main page template did not load");
    for (auto _ : state) host.Frame();
}
BENCHMARK(BM_MainPageNothingChanged)->Unit(benchmark::kMicrosecond);

// The page has no countdown yet; the coin balance text stands in for one, changing every frame.
void RunOneTextChanging(benchmark::State& state, bool fullRedraw) {
    MainPageHost host;
    engine::GameObject* node = host.page ? host.page->FindChild("topbar/coinButton/textCoin") : nullptr;
    engine::Text* text = node ? node->GetComponent<engine::Text>() : nullptr;
    if (text == nullptr) return state.SkipWithError("no topbar/coinButton/textCoin text");
    host.canvasRenderer.SetFullRedraw(fullRedraw);
    int second = 0;
    for (auto _ : state) {
        text->SetText("00:0" + std::to_string(second / 10 % 6) + ":" + std::to_string(second % 10) + "9");
        ++second;
        host.Frame();
    }
}

void BM_MainPageOneTextChanging(benchmark::State& state) {
    RunOneTextChanging(state, false);
}
BENCHMARK(BM_MainPageOneTextChanging)->Unit(benchmark::kMicrosecond);

void BM_MainPageOneTextChangingFullRedraw(benchmark::State& state) {
    RunOneTextChanging(state, true);
}
BENCHMARK(BM_MainPageOneTextChangingFullRedraw)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tindra
