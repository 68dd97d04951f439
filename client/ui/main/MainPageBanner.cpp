/*
 * Rotates a strip of panels without end: wait, slide one step left, move the first panel to the
 * back and put the strip at x 0 again. Refresh restarts this from the resting position on Awake
 * and at each Facebook login, and decides by the stored id whether a cycle runs at all. The
 * generation number ties a running cycle to the Refresh that started it, so an older cycle stops
 * at its next check.
 */
#include "client/ui/main/MainPageBanner.h"

#include <string>

#include "client/account/UIFaceBookBindPage.h"
#include "client/core/GlobalEvents.h"
#include "client/state/LocalStorage.h"
#include "client/ui/RegisterView.h"
#include "client/ui/UIExtension.h"
#include "engine/async/Awaitables.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"

namespace tindra {

void MainPageBanner::Register(engine::ComponentRegistry& registry) {
    RegisterView<MainPageBanner>(registry)
        .Field("bannerLogin", &MainPageBanner::bannerLogin)
        .Field("bannerSlogan", &MainPageBanner::bannerSlogan)
        .Field("bannerContent", &MainPageBanner::bannerContent)
        .Field("stayDuration", &MainPageBanner::stayDuration)
        .Field("aniDuration", &MainPageBanner::aniDuration)
        .Field("loginButton", &MainPageBanner::loginButton);
}

void MainPageBanner::Awake() {
    if (engine::Button* button = loginButton.Get()) {
        UIExtension::AddButtonClickListenner(
            *button, [] { UIFaceBookBindPage::Open(); }, *this);
    }
    m_FBLogin = GlobalEvents::OnFBLogin.Subscribe([this] { Refresh(); });
    Refresh();
}

void MainPageBanner::OnDestroy() {
    m_FBLogin.Dispose();
    // Makes the number held by a waiting cycle out of date.
    ++m_Generation;
    UIBaseComponent::OnDestroy();
}

void MainPageBanner::Refresh() {
    // Raised before the tween is killed, so a cycle waiting on that tween finds its number out of
    // date when it resumes.
    ++m_Generation;
    m_Slide.Kill();
    engine::GameObject* content = bannerContent.Get();
    if (content == nullptr) return;
    content->Transform().SetAnchoredPosition({0.0f, content->Transform().AnchoredPosition().y});
    const bool showLogin = LocalStorage::FaceBookId().empty();
    if (engine::GameObject* login = bannerLogin.Get()) login->SetActive(showLogin);
    if (showLogin) StartTask(SlideCycle(m_Generation));
}

engine::Task<void> MainPageBanner::SlideCycle(int generation) {
    engine::Handle<MainPageBanner> self(this);
    while (true) {
        // The delay takes whole milliseconds: a stayDuration of 5.0 becomes 5000. The view may be
        // destroyed during any wait here, so self is checked before members are used again.
        co_await engine::Delay(static_cast<int>(stayDuration * 1000.0f), Scope().Token());
        self.Require();
        if (generation != m_Generation) co_return;
        m_Slide = engine::Tweens::AnchorMoveX(bannerContent, -kPanelStep, aniDuration);
        co_await m_Slide.AwaitCompletion();
        self.Require();
        // A refresh during the slide has put the strip back and started its own cycle.
        if (generation != m_Generation) co_return;
        engine::GameObject* content = bannerContent.Get();
        if (content == nullptr) co_return;
        // The reorder and the reset belong together. With panels A, B, C the slide ends at -608
        // with B in view; the order becomes B, C, A and x returns to 0, so B stays in view,
        // provided the panels are laid out in sibling order.
        if (content->ChildCount() > 0) content->Child(0).SetAsLastSibling();
        content->Transform().SetAnchoredPosition({0.0f, content->Transform().AnchoredPosition().y});
    }
}

}  // namespace tindra
