/*
 * Turns presses and releases into scale tweens on its own object, held one at a time in
 * scaleTween. Each press or release that may animate kills the previous tween before starting its
 * own, so two never fight over the scale, and destruction kills the last one.
 */
#include "client/ui/ScaleableButton.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"

namespace tindra {

engine::Button* ScaleableButton::Button() {
    // Looks again whenever the handle is not alive, so a button added later is still found.
    if (!m_button.IsAlive())
        m_button = engine::Handle<engine::Button>(Owner().GetComponent<engine::Button>());
    return m_button.Get();
}

bool ScaleableButton::Interactable() {
    auto* button = Button();
    return button != nullptr && button->Interactable();
}

void ScaleableButton::SetInteractable(bool interactable) {
    if (auto* button = Button()) button->SetInteractable(interactable);
}

bool ScaleableButton::CanAnimate() {
    auto* button = Button();
    // Asks IsInteractable(), not the Interactable() switch that the public getter reports.
    return button != nullptr && button->IsInteractable();
}

void ScaleableButton::StopTween() {
    scaleTween.Kill();
    scaleTween = {};
}

void ScaleableButton::OnPointerDown(engine::PointerEventData&) {
    if (!CanAnimate()) return;
    StopTween();
    scaleTween = engine::Tweens::Scale(engine::Handle<engine::GameObject>(Owner()), downScale, downDuration);
}

void ScaleableButton::OnPointerUp(engine::PointerEventData&) {
    if (!CanAnimate()) return;
    StopTween();
    engine::Handle<engine::GameObject> self(Owner());
    auto sequence = engine::Tweens::CreateSequence();
    // With the defaults it goes to 1.1 in 0.1 s, then to 1 in another 0.1 s.
    sequence.Append(engine::Tweens::Scale(self, upScale, upDuration))
        .Append(engine::Tweens::Scale(self, 1.0f, resetDuration));
    sequence.SetTarget(self);
    scaleTween = sequence;
}

void ScaleableButton::OnDestroy() {
    StopTween();
}

}  // namespace tindra
