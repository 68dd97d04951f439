// View templates: any file in the Resources folder loads, parses and instantiates with the engine's UI
// components (itself nested, too), runs frames and is destroyed without a crash; what is wrong in it is
// logged and skipped.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/core/Clock.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/ui/RegisterUiComponents.h"
#include "tests/fuzz/support/FuzzCheck.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A Resources folder of this process's own, where each input becomes "Prefabs/Fuzz"; removed at exit.
struct ResourcesFolderOfRun {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("tindra-fuzz-templates-" + std::to_string(getpid()));
    ResourcesFolderOfRun() { std::filesystem::create_directories(path / "Prefabs"); }
    ~ResourcesFolderOfRun() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

const std::filesystem::path& ResourcesFolder() {
    static const ResourcesFolderOfRun folder;
    return folder.path;
}

const engine::ComponentRegistry& Registry() {
    static const engine::ComponentRegistry registry = [] {
        engine::ComponentRegistry made;
        engine::RegisterUiComponents(made);
        return made;
    }();
    return registry;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetConsoleLevel(engine::LogType::Assertion);  // every input logs its faults
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream file(ResourcesFolder() / "Prefabs" / "Fuzz.json", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::Resources::SetRoot(ResourcesFolder());  // also forgets the last input's template
    {
        engine::ManualClock clock;
        engine::FrameLoop loop(clock);
        engine::SceneWorld world(loop);
        if (auto source = engine::Resources::LoadTemplate("Prefabs/Fuzz")) {
            engine::Handle<engine::GameObject> view = source->Instantiate({}, Registry());
            FUZZ_CHECK(view.IsAlive(), "a template without a parent gave no object");
            for (int frame = 0; frame < 2; ++frame) {
                clock.Advance(kFrame);
                loop.RunFrame();
            }
            engine::Destroy(view.Get());
            clock.Advance(kFrame);
            loop.RunFrame();
            FUZZ_CHECK(!view.IsAlive(), "a destroyed view is still alive");
        }
    }
    engine::Resources::SetRoot({});
    return 0;
}
