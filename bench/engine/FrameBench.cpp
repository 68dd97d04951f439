// The frame of 200 pictures and 50 texts beside its anchor, plain SDL replaying the same draw list. Run
// them interleaved on one core, e.g.
//   taskset -c 2 engine_bench --benchmark_filter=Frame200 --benchmark_repetitions=7
//       --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <string>

#include "bench/engine/UiBenchScene.h"
#include "bench/support/PlainSdlReplay.h"
#include "engine/core/Clock.h"
#include "engine/core/FrameLoop.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Members are destroyed in reverse, so the systems go before the loop they refer to, and the loop
// before its clock.
struct FrameBenchHost {
    ManualClock clock;
    FrameLoop loop{clock};
    SceneWorld world{loop};
    LayoutSystem layout{loop};
    std::unique_ptr<IRenderer> renderer = SoftwareRenderer::Create(720, 1280);
    CanvasRenderer canvasRenderer{loop, nullptr};
    GameObject* canvas = nullptr;

    FrameBenchHost() {
        Screen::SetSize(720, 1280);
        canvasRenderer.SetRenderer(renderer.get());
        canvas = &GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        bench::BuildUiFrameScene(*canvas);
        // This first frame runs without moving the clock. It gives the replay a draw list to take
        // and keeps the scene's first drawing out of the timed loops.
        loop.RunFrame();
    }
    // Detaches the renderer while it and the canvas renderer are both still alive.
    ~FrameBenchHost() { canvasRenderer.SetRenderer(nullptr); }
    void Frame() {
        clock.Advance(1.0 / 60.0);
        loop.RunFrame();
    }
    // Relies on the scene builder adding its 200 pictures before the texts, so that index 200 is
    // the first text. A change to that order or number must be followed here.
    Text& FirstText() { return *canvas->Child(200).GetComponent<Text>(); }
};

void BM_Frame200PlainSdlReplay(benchmark::State& state) {
    FrameBenchHost host;
    ::bench::PlainSdlReplay replay(host.canvasRenderer.LastFrame(), 720, 1280);
    // An untimed pass, so that the cost of a first replay stays out of the result.
    replay.Frame();
    for (auto _ : state) replay.Frame();
}
BENCHMARK(BM_Frame200PlainSdlReplay)->Unit(benchmark::kMillisecond);

// The clock still advances, but the benchmark edits nothing in the scene, which makes this the
// baseline for the text benchmarks below.
void BM_Frame200NothingChanged(benchmark::State& state) {
    FrameBenchHost host;
    for (auto _ : state) host.Frame();
}
BENCHMARK(BM_Frame200NothingChanged)->Unit(benchmark::kMillisecond);

// A countdown: one label's text changes every frame.
void RunOneTextChanging(benchmark::State& state, bool fullRedraw) {
    FrameBenchHost host;
    // Set after the host has drawn its first frame, so it affects just the frames timed below.
    host.canvasRenderer.SetFullRedraw(fullRedraw);
    Text& text = host.FirstText();
    int second = 0;
    for (auto _ : state) {
        // The remainder is taken before 10 is added, so the number runs from 10 to 59 and always
        // has two digits: 49 gives "00:59" and 50 gives "00:10". Neighbouring frames therefore
        // never show the same text.
        text.SetText("00:" + std::to_string(10 + second++ % 50));
        host.Frame();
    }
}

void BM_Frame200OneTextChanging(benchmark::State& state) {
    RunOneTextChanging(state, false);
}
BENCHMARK(BM_Frame200OneTextChanging)->Unit(benchmark::kMillisecond);

// Differs from the benchmark above only in the flag, so the gap between the two shows what
// redrawing everything costs.
void BM_Frame200OneTextChangingFullRedraw(benchmark::State& state) {
    RunOneTextChanging(state, true);
}
BENCHMARK(BM_Frame200OneTextChangingFullRedraw)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
