/*
 * Scales a popup in from zero and ties its back-key subscription to the enabled state: OnEnable
 * subscribes after the base call and OnDisable disposes, so a disabled popup ignores the key.
 */
#include "client/ui/UIBasePopup.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"

namespace tindra {

void UIBasePopup::AwakeAnimation() {
    engine::GameObject* target = main.Get();
    if (target == nullptr) return;
    target->Transform().SetLocalScale({0.0f, 0.0f});
    engine::Tweens::Scale(main, 1.0f, awakeAniDuration).SetEase(awakeAniEase);
}

void UIBasePopup::OnEnable() {
    UIBasePage::OnEnable();
    if (auto* events = engine::EventSystem::Current()) {
        m_BackKey = events->OnBackKey([this] { OnBackKey(); });
    }
}

void UIBasePopup::OnDisable() {
    m_BackKey.Dispose();
    UIBasePage::OnDisable();
}

void UIBasePopup::OnBackKey() {
    // A popup already closing must not be closed again.
    if (!IsClosed() && !Owner().IsMarkedForDestroy()) Close();
}

}  // namespace tindra
