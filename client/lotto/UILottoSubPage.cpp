#include "client/lotto/UILottoSubPage.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace tindra {

void UILottoSubPage::PlayPushForward() {
    Slide(0.0f);
}

void UILottoSubPage::PlayPushBackwards() {
    Slide(kOffScreenX);
}

engine::Ease UILottoSubPage::SlideEase() const {
    return engine::Ease::OutQuad;
}

void UILottoSubPage::Slide(float toX) {
    // One slide at a time: a new one starts from wherever the running one left the page.
    pushAnimator.Kill();
    pushAnimator =
        engine::Tweens::AnchorMoveX(engine::Handle<engine::GameObject>(Owner()), toX, kSlideSeconds);
    pushAnimator.SetEase(SlideEase()).SetTarget(Owner());
}

void UILottoSubPage::OnDestroy() {
    pushAnimator.Kill();
    presentAnimator.Kill();
    UIBaseComponent::OnDestroy();
}

}  // namespace tindra
