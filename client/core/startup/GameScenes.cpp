#include "client/core/startup/GameScenes.h"

#include <string>

#include "client/core/startup/GameStarter.h"
#include "client/core/startup/UILoading.h"
#include "client/ui/UIManager.h"
#include "client/ui/UIUtility.h"
#include "client/ui/main/UIMainPage.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"

namespace tindra {
namespace {

/// The start-up scene: the loading page on the Default layer's canvas, and the starter beside it.
void BuildSplash(engine::Scene&) {
    engine::Canvas& canvas = UIUtility::CreateCanvas(UIUtility::GetCanvasName(E_UIType::Default));
    canvas.SetSortingOrder(static_cast<int>(E_UIType::Default));
    engine::Handle<engine::GameObject> page =
        engine::Resources::Instantiate(UIUtility::GetResourcePath(UIUtility::TypeName<UILoading>()),
                                       engine::Handle<engine::GameObject>(&canvas.Owner()));
    if (page.Get() == nullptr || page.Get()->GetComponent<UILoading>() == nullptr) {
        engine::Debug::LogError("Splash: the loading page template did not load");
    }
    engine::GameObject::Create("GameStarter").AddComponent<GameStarter>();
    // Created now so the loading page is adopted as an open page.
    UIManager::Instance();
}

engine::Task<void> OpenMainPage() {
    co_await UIManager::OpenUIAsync<UIMainPage>();
}

/// The main scene: opens the main page once the scene is in place.
void BuildGame(engine::Scene&) {
    UIManager* manager = UIManager::Instance();
    if (manager == nullptr) {
        engine::Debug::LogError("Game: no UI manager; the main page cannot open");
        return;
    }
    // The manager lives for the process, so the open survives this scene's set-up.
    manager->StartTask(OpenMainPage());
}

}  // namespace

void RegisterGameScenes() {
    engine::SceneManager::RegisterScene(std::string(kSplashScene), &BuildSplash);
    engine::SceneManager::RegisterScene(std::string(kGameScene), &BuildGame);
}

}  // namespace tindra
