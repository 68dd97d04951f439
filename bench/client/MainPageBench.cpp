// The real main page from its template, beside its anchor (plain SDL replaying the page's own draw
// list). Run them interleaved on one core, e.g.
//   taskset -c 2 client_bench --benchmark_repetitions=7 --benchmark_enable_random_interleaving=true
//       --benchmark_report_aggregates_only=true
// Feature screens add their benchmarks beside these.
#include <benchmark/benchmark.h>
#include <memory>
#include <string>

#include "bench/support/PlainSdlReplay.h"
#include "client/core/startup/RegisterGameComponents.h"
#include "client/ui/UIUtility.h"
#include "engine/assets/AssetsFolder.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/core/Clock.h"
#include "engine/core/FrameLoop.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"

namespace tindra {
namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;

// The main page as the game shows it, headless, drawn every frame (as `tindra --render-every-frame`).
struct MainPageHost {
    engine::ManualClock clock;
    engine::FrameLoop loop{clock};
    engine::SceneWorld world{loop};
    engine::TweenManager tweens{loop};
    engine::LayoutSystem layout{loop};
    std::unique_ptr<engine::IRenderer> renderer = engine::SoftwareRenderer::Create(kWidth, kHeight);
    engine::CanvasRenderer canvasRenderer{loop, nullptr};
    engine::GameObject* page = nullptr;

    MainPageHost() {
        auto assets = engine::AssetsFolder::Find(engine::AssetsPlaces::OfThisProcess());
        engine::AssetsFolder::Use(assets.folder);
        RegisterGameComponents(engine::ComponentRegistry::Global());
        engine::Screen::SetSize(kWidth, kHeight);
        canvasRenderer.SetRenderer(renderer.get());
        engine::Canvas& canvas = UIUtility::CreateCanvas("Canvas");
        page = engine::Resources::Instantiate("Prefabs/UI/UIMainPage", canvas.Owner()).Get();
        // Past the page's opening: layout settled, every texture uploaded and every tint made.
        for (int i = 0; i < 120; ++i) Frame();
    }
    ~MainPageHost() { canvasRenderer.SetRenderer(nullptr); }
    void Frame() {
        clock.Advance(1.0 / 60.0);
        loop.RunFrame();
    }
};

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
