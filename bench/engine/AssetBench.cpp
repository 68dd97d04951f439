/*
 * Times two separate pieces of asset loading: building a scene subtree from a parsed template, and
 * hashing a block of bytes. For the first, a JSON list is generated and parsed once, and its
 * components are bound through a registry local to the benchmark; each pass then instantiates it
 * and clears the result away with the timer stopped. The hash benchmark shares no state with it.
 */
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/assets/detail/Sha256.h"
#include "engine/core/FrameLoop.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneWorld.h"

namespace engine {
namespace {

class BenchLabel : public Component {
public:
    std::string text;
    Color color;
};

class BenchCell : public Component {
public:
    // The template holds these two as path strings; instantiating turns them into handles to the
    // built objects.
    Handle<BenchLabel> label;
    Handle<GameObject> icon;
    int index = 0;
};

// A list view of `cells` rows, each a node with a cell component referring to its label and icon children.
nlohmann::ordered_json ListTemplate(int cells) {
    // An explicit array, because a default-constructed JSON value is null and would stay so for
    // zero cells.
    nlohmann::ordered_json children = nlohmann::ordered_json::array();
    for (int i = 0; i < cells; ++i) {
        std::string name = "cell" + std::to_string(i);
        // A brace list made up only of pairs that start with a string becomes an object, so the
        // extra braces around a component keep it inside an array. Row 3 sits at y = -120, and its
        // references start with its own name, as in "cell3/Text", which stays unique across rows.
        children.push_back({
            {"name", name},
            {"rect", {{"anchoredPosition", {0, -40 * i}}, {"sizeDelta", {600, 40}}}},
            {"components",
             {{{"type", "BenchCell"}, {"label", name + "/Text"}, {"icon", name + "/Icon"}, {"index", i}}}},
            {"children",
             {{{"name", "Text"},
               {"components", {{{"type", "BenchLabel"}, {"text", "row"}, {"color", "#336699"}}}}},
              {{"name", "Icon"}}}},
        });
    }
    return {{"name", "List"}, {"children", children}};
}

// Instantiating (and destroying) a template of 100 rows, 300 nodes with 200 components and 600 bound fields.
void BM_InstantiateTemplate(benchmark::State& state) {
    ManualClock clock;
    FrameLoop loop(clock);
    SceneWorld world(loop);
    ComponentRegistry registry;
    // The names given here must match the keys that ListTemplate writes.
    registry.Register<BenchLabel>("BenchLabel")
        .Field("text", &BenchLabel::text)
        .Field("color", &BenchLabel::color);
    registry.Register<BenchCell>("BenchCell")
        .Field("label", &BenchCell::label)
        .Field("icon", &BenchCell::icon)
        .Field("index", &BenchCell::index);
    auto source = ViewTemplate::Parse("bench", ListTemplate(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        Handle<GameObject> instance = source->Instantiate({}, registry);
        // Only Instantiate is timed. The frame after Destroy lets the removal finish, so instances
        // do not pile up from pass to pass.
        state.PauseTiming();
        Destroy(instance.Get());
        loop.RunFrame();
        state.ResumeTiming();
    }
    // Counts rows, 100 per pass, not nodes or components.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_InstantiateTemplate)->Arg(100)->Unit(benchmark::kMicrosecond);

// Checking a downloaded file against its catalogue hash (a 1 MiB card background).
void BM_Sha256(benchmark::State& state) {
    std::string bytes(static_cast<std::size_t>(state.range(0)), 'x');
    for (auto _ : state) benchmark::DoNotOptimize(detail::Sha256Hex(bytes));
    // Reports throughput: each pass hashes 1 << 20 = 1,048,576 bytes.
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Sha256)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
