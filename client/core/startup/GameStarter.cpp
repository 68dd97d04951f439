/*
 * Runs the start-up sequence as one coroutine: the overlay handlers are hooked up before the wait
 * on the loading page, and the main scene is requested after it. The static firstIn flag outlives
 * the scene and tells a first start from a re-login.
 */
#include "client/core/startup/GameStarter.h"

#include <string>

#include "client/account/SdkFB.h"
#include "client/core/GlobalEvents.h"
#include "client/core/ResetForTests.h"
#include "client/core/startup/GameScenes.h"
#include "client/core/startup/UILoading.h"
#include "client/net/ServerManager.h"
#include "client/state/LocalStorage.h"
#include "client/ui/UIBlock.h"
#include "engine/core/Log.h"
#include "engine/core/Subscription.h"
#include "engine/core/Time.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneManager.h"

namespace tindra {

void GameStarter::Start() {
    StartTask(RunAsync());
}

void GameStarter::SubscribeBlockOverlay() {
    // Process-wide: the channel's events outlive every scene, and a re-login must not add a second pair.
    static engine::Subscription onRequest;
    static engine::Subscription onResponse;
    // The statics keep their subscriptions between starts, so a later start finds them active and
    // adds nothing.
    if (!onRequest.IsActive()) onRequest = ServerManager::onRequest.Subscribe(&UIBlock::OnRequest);
    if (!onResponse.IsActive()) onResponse = ServerManager::onResponse.Subscribe(&UIBlock::OnResponse);
}

engine::Task<void> GameStarter::RunAsync() {
    if (LocalStorage::FaceBookId().empty()) SdkFB::Init();
    engine::Time::SetTargetFrameRate(60);
    SubscribeBlockOverlay();

    UILoading* loading = engine::SceneManager::FindObjectOfType<UILoading>();
    // Without a page the sequence ends here: the main scene is not requested and firstIn keeps its
    // value.
    if (loading == nullptr) {
        engine::Debug::LogError("GameStarter: the start-up scene has no loading page");
        co_return;
    }
    co_await loading->WaitForFinish();

    if (firstIn) {
        firstIn = false;
        detail::RegisterResetForTests([] { firstIn = true; });
    } else {
        // Raised before the main scene is requested, so listeners hear of the re-login first.
        GlobalEvents::OnReLogin.Raise();
    }
    // Applied at the end of this frame; this component goes with the start-up scene.
    engine::SceneManager::LoadScene(std::string(kGameScene));
}

}  // namespace tindra
