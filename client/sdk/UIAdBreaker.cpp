/*
 * Puts a cover page over the game when an interstitial is shown and takes it away again by timer.
 * The static handler has the UI manager run a task that opens the page; once open, the page runs
 * its own task, which waits and then closes it.
 */
#include "client/sdk/UIAdBreaker.h"

#include "client/ui/RegisterView.h"
#include "client/ui/UIManager.h"
#include "engine/async/Awaitables.h"
#include "engine/core/Log.h"

namespace tindra {

namespace {

engine::Task<void> OpenBreakerAsync() {
    co_await UIManager::OpenUIAsync<UIAdBreaker>();
}

}  // namespace

void UIAdBreaker::OnADShow(E_AdType type) {
    if (type != E_AdType::Inter) return;
    UIManager* manager = UIManager::Instance();
    if (manager == nullptr) {
        engine::Debug::LogWarning("ad breaker not shown, no UI manager");
        return;
    }
    manager->StartTask(OpenBreakerAsync());
}

void UIAdBreaker::OnOpen() {
    UIBasePage::OnOpen();
    StartTask(CloseAfterShowTimeAsync());
}

engine::Task<void> UIAdBreaker::CloseAfterShowTimeAsync() {
    // Real time: the game may pause its clock while the ad plays.
    co_await engine::Delay(static_cast<int>(showTime * 1000.0f), engine::TimeKind::Realtime, Scope().Token());
    // The page may have been closed already during the wait.
    if (!IsClosed()) Close();
}

void UIAdBreaker::Register(engine::ComponentRegistry& registry) {
    RegisterView<UIAdBreaker>(registry).Field("showTime", &UIAdBreaker::showTime);
}

}  // namespace tindra
