#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>

#include "client/core/ResetForTests.h"
#include "client/core/startup/RegisterGameComponents.h"
#include "client/net/ServerManager.h"
#include "client/state/LocalStorage.h"
#include "client/ui/UIManager.h"
#include "client/ui/main/UIMainPage.h"
#include "engine/assets/AssetsFolder.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/async/TaskScope.h"
#include "engine/core/Clock.h"
#include "engine/core/FrameLoop.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/Screen.h"

namespace bench {

inline constexpr int kWidth = 720;
inline constexpr int kHeight = 1280;

// The settings the tabs read live in a folder of this run, removed at exit.
struct BenchDataFolder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("tindra-client-bench-" + std::to_string(::getpid()));
    BenchDataFolder() { std::filesystem::create_directories(path); }
    ~BenchDataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

// The main page as the game shows it, opened through the UI manager with its tabs, headless, drawn every
// frame (as `tindra --render-every-frame`). `prepare` runs before the page opens (the data its tabs read
// when they are created).
struct MainPageHost {
    engine::ManualClock clock;
    engine::FrameLoop loop{clock};
    engine::SceneWorld world{loop};
    engine::TweenManager tweens{loop};
    engine::LayoutSystem layout{loop};
    std::unique_ptr<engine::IRenderer> renderer = engine::SoftwareRenderer::Create(kWidth, kHeight);
    engine::CanvasRenderer canvasRenderer{loop, nullptr};
    engine::TaskScope tasks;
    engine::Handle<tindra::UIMainPage> mainPage;
    engine::GameObject* page = nullptr;

    explicit MainPageHost(const std::function<void()>& prepare = {}) {
        tindra::ResetForTests();  // the singletons of the previous benchmark's world are gone with it
        auto assets = engine::AssetsFolder::Find(engine::AssetsPlaces::OfThisProcess());
        engine::AssetsFolder::Use(assets.folder);
        tindra::RegisterGameComponents(engine::ComponentRegistry::Global());
        static BenchDataFolder folder;
        if (!tindra::LocalStorage::IsOpen()) tindra::LocalStorage::Open(folder.path);
        // No time service: refused at once, the clock runs on the device's (the tabs count to their draws).
        engine::Spawn(tasks, tindra::ServerManager::Initialize("http://127.0.0.1:1/v1/now"));
        if (prepare) prepare();
        engine::Screen::SetSize(kWidth, kHeight);
        canvasRenderer.SetRenderer(renderer.get());
        engine::Spawn(tasks, Open(this));
        for (int i = 0; i < 600 && !(mainPage.Get() && mainPage.Get()->Interactable()); ++i) Frame();
        if (tindra::UIMainPage* open = mainPage.Get()) page = &open->Owner();
        // Past the page's opening: layout settled, every texture uploaded and every tint made.
        for (int i = 0; i < 120; ++i) Frame();
    }
    ~MainPageHost() { canvasRenderer.SetRenderer(nullptr); }
    void Frame() {
        clock.Advance(1.0 / 60.0);
        loop.RunFrame();
    }

private:
    static engine::Task<void> Open(MainPageHost* host) {
        host->mainPage = co_await tindra::UIManager::OpenUIAsync<tindra::UIMainPage>();
    }
};

}  // namespace bench
