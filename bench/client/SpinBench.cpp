// The Lucky Spin tab while its wheel turns, beside its anchor (plain SDL drawing the same frame's draw
// list), and the heap allocations per frame (counter "allocs/frame"): of the whole frame, of the frame
// without a renderer, and of the wheel's own step, which must make none.
#include <benchmark/benchmark.h>

#include "bench/client/AllocationCounter.h"
#include "bench/client/MainPageHost.h"
#include "bench/support/PlainSdlReplay.h"
#include "client/spin/UISpin.h"
#include "client/spin/WheelData.h"
#include "client/ui/main/UIMainPage.h"
#include "engine/scene/RectTransform.h"

namespace tindra {
namespace {

using ::bench::kHeight;
using ::bench::kWidth;
using ::bench::MainPageHost;

// The login's wheel: the server's eight slots.
void FillWheelData() {
    WheelInfo info;
    info.free_count = 3;
    info.rv_count = 5;
    info.config = {8, 3, 10, 200, 5, 3, 5, 1800, 1};
    info.reward_list = {{100, 0, "24"}, {0.1f, 1, "15"}, {1, 2, "10"},  {500, 0, "12"},
                        {0.5f, 1, "6"}, {2, 2, "5"},     {50, 0, "26"}, {1, 1, "2"}};
    WheelData::Instance().InitServerData(info);
}

// The spin tab in front with its wheel turning at full speed (it turns until an answer lands it).
struct TurningSpinTab {
    MainPageHost host{FillWheelData};
    UISpinWheel* wheel = nullptr;

    TurningSpinTab() {
        UIMainPage* page = host.mainPage.Get();
        if (page == nullptr) return;
        page->SwitchTo(E_MainUI::UISpin);
        for (int i = 0; i < 60; ++i) host.Frame();
        auto* spin = dynamic_cast<UISpin*>(page->Page(E_MainUI::UISpin));
        wheel = spin ? spin->spinWheel.Get() : nullptr;
        if (wheel == nullptr) return;
        wheel->StartWheelSpin();
        for (int i = 0; i < 60; ++i) host.Frame();  // past the speed-up
    }
};

void CountAllocations(benchmark::State& state, std::uint64_t before, std::uint64_t frames) {
    state.counters["allocs/frame"] = static_cast<double>(::bench::AllocationCount() - before) /
                                     static_cast<double>(frames == 0 ? 1 : frames);
}

void BM_SpinTurningPlainSdlReplay(benchmark::State& state) {
    TurningSpinTab tab;
    if (tab.wheel == nullptr) return state.SkipWithError("no turning wheel on the spin tab");
    bench::PlainSdlReplay replay(tab.host.canvasRenderer.LastFrame(), kWidth, kHeight);
    replay.Frame();
    for (auto _ : state) replay.Frame();
}
BENCHMARK(BM_SpinTurningPlainSdlReplay)->Unit(benchmark::kMillisecond);

void BM_SpinTurningFrame(benchmark::State& state) {
    TurningSpinTab tab;
    if (tab.wheel == nullptr) return state.SkipWithError("no turning wheel on the spin tab");
    const std::uint64_t before = ::bench::AllocationCount();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        tab.host.Frame();
        ++frames;
    }
    CountAllocations(state, before, frames);
}
BENCHMARK(BM_SpinTurningFrame)->Unit(benchmark::kMillisecond);

// The same frames without drawing: the wheel's step, its lamps and the rest of the scene's update.
void BM_SpinTurningStep(benchmark::State& state) {
    TurningSpinTab tab;
    if (tab.wheel == nullptr) return state.SkipWithError("no turning wheel on the spin tab");
    tab.host.canvasRenderer.SetRenderer(nullptr);
    const std::uint64_t before = ::bench::AllocationCount();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        tab.host.Frame();
        ++frames;
    }
    CountAllocations(state, before, frames);
}
BENCHMARK(BM_SpinTurningStep)->Unit(benchmark::kMicrosecond);

// The wheel's own per-frame step, as its update runs it: the motion and the turn of the wheel's object.
void BM_SpinWheelStep(benchmark::State& state) {
    TurningSpinTab tab;
    if (tab.wheel == nullptr) return state.SkipWithError("no turning wheel on the spin tab");
    engine::RectTransform& turned = tab.wheel->Owner().Transform();
    const std::uint64_t before = ::bench::AllocationCount();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        tab.wheel->motion.Step(1.0f / 60.0f);
        turned.SetLocalRotationZ(tab.wheel->motion.Angle());
        ++frames;
    }
    CountAllocations(state, before, frames);
}
BENCHMARK(BM_SpinWheelStep)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace tindra
