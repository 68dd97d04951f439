#include <benchmark/benchmark.h>

#include "bench/engine/UiBenchScene.h"
#include "engine/core/Clock.h"
#include "engine/core/FrameLoop.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {

// The pieces of a UI frame without an event system (benchmarks push no input).
struct UiBenchHost {
    ManualClock clock;
    FrameLoop loop{clock};
    SceneWorld world{loop};
    LayoutSystem layout{loop};
    std::unique_ptr<IRenderer> renderer;
    CanvasRenderer canvasRenderer{loop, nullptr};
    GameObject* canvas = nullptr;

    explicit UiBenchHost(bool software) {
        Screen::SetSize(720, 1280);
        if (software) renderer = SoftwareRenderer::Create(720, 1280);
        canvasRenderer.SetRenderer(renderer.get());
        canvas = &GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
    }
    ~UiBenchHost() { canvasRenderer.SetRenderer(nullptr); }
};

// Every layout controller of a 1,000-node tree, both axes.
void BM_LayoutRebuild1000Nodes(benchmark::State& state) {
    UiBenchHost host(false);
    GameObject& root = bench::BuildLayoutTree(*host.canvas, 1000);
    for (auto _ : state) {
        LayoutRebuilder::ForceRebuild(root);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_LayoutRebuild1000Nodes)->Unit(benchmark::kMicrosecond);

// The Layout phase over the same tree when nothing changed: the cost of finding nothing dirty.
void BM_LayoutPassNothingDirty1000Nodes(benchmark::State& state) {
    UiBenchHost host(false);
    bench::BuildLayoutTree(*host.canvas, 1000);
    host.layout.RunLayout();
    for (auto _ : state) benchmark::DoNotOptimize(host.layout.RunLayout());
}
BENCHMARK(BM_LayoutPassNothingDirty1000Nodes)->Unit(benchmark::kMicrosecond);

// Building the frame's draw list only (canvas walk, meshes, text layout from cache).
void BM_UiDrawList200Images50Texts(benchmark::State& state) {
    UiBenchHost host(false);
    bench::BuildUiFrameScene(*host.canvas);
    host.canvasRenderer.RenderFrame();
    for (auto _ : state) {
        host.canvasRenderer.RenderFrame();
        benchmark::DoNotOptimize(host.canvasRenderer.LastFrame().commands.size());
    }
}
BENCHMARK(BM_UiDrawList200Images50Texts)->Unit(benchmark::kMicrosecond);

// A whole software-rendered 720 × 1280 frame of the same screen (all phases of the loop).
void BM_SoftwareFrame200Images50Texts(benchmark::State& state) {
    UiBenchHost host(true);
    if (!host.renderer) {
        state.SkipWithError("no software renderer");
        return;
    }
    bench::BuildUiFrameScene(*host.canvas);
    host.loop.RunFrame();
    for (auto _ : state) {
        host.clock.Advance(1.0 / 60.0);
        host.loop.RunFrame();
    }
}
BENCHMARK(BM_SoftwareFrame200Images50Texts)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
