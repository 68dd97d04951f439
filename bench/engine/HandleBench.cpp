#include <benchmark/benchmark.h>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneWorld.h"

namespace engine {
namespace {

class Probe : public Component {
public:
    int value = 1;
};

// Resolving handles to `n` live components spread over the slot table, as tweens and views do each frame.
void BM_HandleGetLive(benchmark::State& state) {
    ManualClock clock;
    FrameLoop loop(clock);
    SceneWorld world(loop);
    std::vector<Handle<Probe>> handles;
    for (int i = 0; i < state.range(0); ++i)
        handles.emplace_back(GameObject::Create("probe").AddComponent<Probe>());
    for (auto _ : state) {
        int sum = 0;
        for (const auto& handle : handles) {
            if (auto* probe = handle.Get()) sum += probe->value;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HandleGetLive)->Arg(1000);

// The same with every handle stale: its object was destroyed and the slot reused by another.
void BM_HandleGetStale(benchmark::State& state) {
    ManualClock clock;
    FrameLoop loop(clock);
    SceneWorld world(loop);
    std::vector<Handle<GameObject>> handles;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject& object = GameObject::Create("gone");
        handles.emplace_back(object);
        Destroy(&object);
    }
    loop.RunFrame();
    for (int i = 0; i < state.range(0); ++i) GameObject::Create("reuser");
    for (auto _ : state) {
        int alive = 0;
        for (const auto& handle : handles) alive += handle.Get() != nullptr;
        benchmark::DoNotOptimize(alive);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HandleGetStale)->Arg(1000);

}  // namespace
}  // namespace engine
