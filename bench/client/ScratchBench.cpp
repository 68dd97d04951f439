// The scratch card's costs on the software renderer: a brush step on the 600 x 800 cover, the stroke-end
// measure, the cover composition of one card, and the tab's frame while a finger rubs the card beside
// its anchor (plain SDL replaying the same frame's draw list). Run them interleaved on one core, e.g.
//   taskset -c 2 client_bench --benchmark_filter=Scratch --benchmark_repetitions=7
//       --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <memory>

#include "bench/support/PlainSdlReplay.h"
#include "client/core/startup/RegisterGameComponents.h"
#include "client/scratch/ScratcherMask.h"
#include "client/scratch/ScratcherMaskController.h"
#include "client/scratch/UIScratcher.h"
#include "client/ui/UIUtility.h"
#include "engine/assets/AssetsFolder.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/core/Clock.h"
#include "engine/core/FrameLoop.h"
#include "engine/render/BrushMaterial.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/Screen.h"

namespace tindra {
namespace {

constexpr int kScreenWidth = 720;
constexpr int kScreenHeight = 1280;
constexpr int kCoverWidth = 600;
constexpr int kCoverHeight = 800;

// Makes a new texture on each call, filled with one opaque colour, so paint laid down by one
// benchmark does not carry over to another.
std::shared_ptr<engine::Texture> CoverPicture() {
    return engine::Texture::Create(kCoverWidth, kCoverHeight, {90, 60, 200, 255});
}

// A point sweeping the cover row by row, as a finger rubbing it.
struct Sweep {
    float x = 0, y = 40;
    // The first call gives (37, 40). x reaches 592 on the 16th call; the 17th would be 629, past
    // 600, so it gives (0, 93) instead. Rows run 40, 93 and on to 782, where another 53 would pass
    // 800 and y returns to 40, so the points stay on the cover however long a benchmark runs.
    engine::Vector2 Next() {
        x += 37;
        if (x > kCoverWidth) {
            x = 0;
            y = y + 53 > kCoverHeight ? 40 : y + 53;
        }
        return {x, y};
    }
};

void BM_ScratchBrushStep(benchmark::State& state) {
    engine::BrushMaterial brush;
    brush.SetMainTexture(CoverPicture());
    brush.SetFloat("_Range", 0.1f);
    Sweep sweep;
    // Taken before the loop so that the first timed step already has a previous point.
    engine::Vector2 last = sweep.Next();
    for (auto _ : state) {
        engine::Vector2 at = sweep.Next();
        // The new point comes first and the previous one second, both divided by the cover size:
        // (74, 40) after (37, 40) gives about 0.123, 0.05, 0.062, 0.05. Where a new row begins,
        // the two points lie almost a full cover width apart.
        brush.SetVector("_Positions", {at.x / kCoverWidth, at.y / kCoverHeight, last.x / kCoverWidth,
                                       last.y / kCoverHeight});
        brush.Paint();
        last = at;
    }
}
BENCHMARK(BM_ScratchBrushStep)->Unit(benchmark::kMicrosecond);

void BM_ScratchStrokeEndMeasure(benchmark::State& state) {
    engine::BrushMaterial brush;
    brush.SetMainTexture(CoverPicture());
    brush.SetFloat("_Range", 0.1f);
    brush.SetVector("_Positions", {0.5f, 0.5f, 0.1f, 0.2f});
    // One stroke goes on before timing, and the loop paints nothing more, so each pass measures
    // the same picture.
    brush.Paint();
    for (auto _ : state) benchmark::DoNotOptimize(brush.TransparentShare());
}
BENCHMARK(BM_ScratchStrokeEndMeasure)->Unit(benchmark::kNanosecond);

// The scratch tab from its template, headless, drawn every frame, with a card's cover in play.
struct ScratchTabHost {
    // The order matters: the loop takes the clock and the systems below take the loop, so each is
    // destroyed before what it refers to.
    engine::ManualClock clock;
    engine::FrameLoop loop{clock};
    engine::SceneWorld world{loop};
    engine::TweenManager tweens{loop};
    engine::LayoutSystem layout{loop};
    std::unique_ptr<engine::IRenderer> renderer =
        engine::SoftwareRenderer::Create(kScreenWidth, kScreenHeight);
    engine::CanvasRenderer canvasRenderer{loop, nullptr};
    UIScratcher* tab = nullptr;
    ScratcherMask* cover = nullptr;
    engine::GameObject* coverScene = nullptr;

    // The assets folder and component types are set up before anything is instantiated from a
    // template. If a template or component is missing, the constructor returns early and the
    // pointers it has not reached stay null.
    ScratchTabHost() {
        auto assets = engine::AssetsFolder::Find(engine::AssetsPlaces::OfThisProcess());
        engine::AssetsFolder::Use(assets.folder);
        RegisterGameComponents(engine::ComponentRegistry::Global());
        engine::Screen::SetSize(kScreenWidth, kScreenHeight);
        canvasRenderer.SetRenderer(renderer.get());
        engine::Canvas& canvas = UIUtility::CreateCanvas("Canvas");
        engine::GameObject* page =
            engine::Resources::Instantiate("Prefabs/UI/UIScratcher", canvas.Owner()).Get();
        tab = page ? page->GetComponent<UIScratcher>() : nullptr;
        if (tab == nullptr) return;
        tab->card.Get()->SetActive(true);
        tab->prepareObject.Get()->SetActive(false);
        ScratcherMaskController& controller = *tab->maskController.Get();
        // The root of the subtree that the composition benchmark draws on its own.
        coverScene = controller.renderCamera.Get();
        engine::GameObject* instance =
            engine::Resources::Instantiate(controller.scratchMaskTemplate, controller.Owner()).Get();
        cover = instance ? instance->GetComponent<ScratcherMask>() : nullptr;
        if (cover == nullptr) return;
        cover->UpdateImage(*CoverPicture());
        cover->StartScratch();
        // Sixty steps of 1/60 s move the clock by one second before any timing starts, and leave a
        // last frame for the replay to take.
        for (int i = 0; i < 60; ++i) Frame();
    }
    ~ScratchTabHost() { canvasRenderer.SetRenderer(nullptr); }
    // The manual clock moves only here, so each frame sees the same step however long the drawing
    // really took.
    void Frame() {
        clock.Advance(1.0 / 60.0);
        loop.RunFrame();
    }
};

void BM_ScratchCoverComposition(benchmark::State& state) {
    ScratchTabHost host;
    if (host.coverScene == nullptr) return state.SkipWithError("the scratch tab template did not load");
    // Created once, outside the timing. The frame loop does not run below, so the rest of the tab
    // adds nothing to the result.
    auto target = engine::Texture::Create(kScreenWidth, kScreenHeight);
    for (auto _ : state) engine::RenderSubtree(*host.coverScene, *target);
}
BENCHMARK(BM_ScratchCoverComposition)->Unit(benchmark::kMillisecond);

void BM_ScratchTabFrameWhileScratching(benchmark::State& state) {
    ScratchTabHost host;
    if (host.cover == nullptr) return state.SkipWithError("the scratch tab template did not load");
    Sweep sweep;
    engine::Vector2 last{};
    for (auto _ : state) {
        engine::Vector2 at = sweep.Next();
        // The points go in as cover pixels, not divided as in the brush benchmark, and before the
        // frame, so that the frame's time includes drawing the stroke's effect.
        host.cover->OnPlayerInput(at, last);
        last = at;
        host.Frame();
    }
}
BENCHMARK(BM_ScratchTabFrameWhileScratching)->Unit(benchmark::kMillisecond);

void BM_ScratchTabPlainSdlReplay(benchmark::State& state) {
    ScratchTabHost host;
    bench::PlainSdlReplay replay(host.canvasRenderer.LastFrame(), kScreenWidth, kScreenHeight);
    replay.Frame();
    for (auto _ : state) replay.Frame();
}
BENCHMARK(BM_ScratchTabPlainSdlReplay)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tindra
