/*
 * Tracks pressed and selected flags from pointer and focus events and turns them, with the
 * effective interactable state, into a tint on the target graphic. Update reapplies the tint, so
 * changes to canvas groups or colours show without any notification.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
    if (!m_Interactable || !IsActiveAndEnabled()) return false;
    for (const GameObject* object = &Owner(); object != nullptr; object = object->Parent()) {
        bool ignoreParents = false;
        for (auto* group : object->GetComponents<CanvasGroup>()) {
            if (!group->Enabled()) continue;
            if (!group->Interactable()) return false;
            // Takes effect only after all groups on this object are checked, so a group that
            // ignores its parents can still block here itself.
            ignoreParents = ignoreParents || group->IgnoreParentGroups();
        }
        if (ignoreParents) break;
    }
    return true;
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    m_Pressed = true;
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Cleared without asking IsInteractable, so a control switched off mid-press does not stay
    // pressed.
    m_Pressed = false;
    ApplyTint();
}

void Selectable::OnSelect() {
    m_Selected = true;
}

void Selectable::OnDeselect() {
    m_Selected = false;
}

void Selectable::Awake() {
    // Without a configured target, tint the control's own picture.
    if (!m_TargetGraphic.IsAlive()) m_TargetGraphic = Handle<Graphic>(Owner().GetComponent<Graphic>());
}

void Selectable::Update() {
    ApplyTint();
}

void Selectable::OnDisable() {
    m_Pressed = false;
    if (Graphic* target = m_TargetGraphic.Get()) target->SetTintColor(Color::White());
}

void Selectable::ApplyTint() {
    Graphic* target = m_TargetGraphic.Get();
    if (target == nullptr || m_Transition != Transition::ColorTint) return;
    Color state = m_Colors.normalColor;
    // Disabled outranks pressed, and pressed outranks selected.
    if (!IsInteractable()) {
        state = m_Colors.disabledColor;
    } else if (m_Pressed) {
        state = m_Colors.pressedColor;
    } else if (m_Selected) {
        state = m_Colors.selectedColor;
    }
    float k = m_Colors.colorMultiplier;
    // Alpha is scaled too: a multiplier of 2 turns the default disabled alpha of 0.5 into 1.
    target->SetTintColor({state.r * k, state.g * k, state.b * k, state.a * k});
}

}  // namespace engine
