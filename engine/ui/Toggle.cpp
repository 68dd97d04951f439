/*
 * Runs an on/off control and its check graphic. Clicks and both public setters meet in Set, which
 * stores the value, lets an active group overrule it, updates the graphic and then raises the
 * event. Enabling registers the toggle with its group, and disabling removes it.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetGroup(Handle<ToggleGroup> group) {
    // Leaves the old group first, so the toggle is not listed in two.
    if (ToggleGroup* old = m_Group.Get()) old->Unregister(*this);
    m_Group = group;
    ToggleGroup* joined = m_Group.Get();
    if (joined == nullptr) return;
    joined->Register(*this);
    // Joining while on obeys the group at once: the others go off.
    if (m_IsOn && IsActiveAndEnabled()) joined->NotifyToggleOn(*this, true);
}

void Toggle::SetCheckGraphic(Handle<Graphic> graphic) {
    m_Graphic = graphic;
    ShowGraphic();
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    SetIsOn(!m_IsOn);
}

void Toggle::OnEnable() {
    if (ToggleGroup* group = m_Group.Get()) group->Register(*this);
    ShowGraphic();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* group = m_Group.Get()) group->Unregister(*this);
}

void Toggle::Set(bool on, bool notify) {
    bool before = m_IsOn;
    // Stored before the group is asked, because AnyTogglesOn reads this field.
    m_IsOn = on;
    ToggleGroup* group = m_Group.Get();
    if (group != nullptr && group->IsActiveAndEnabled() && IsActiveAndEnabled()) {
        // The last toggle on in a group without switch-off stays on.
        if (m_IsOn || (!group->AnyTogglesOn() && !group->AllowSwitchOff())) {
            // Undoes switching off; the value then equals `before`, so no event follows.
            m_IsOn = true;
            group->NotifyToggleOn(*this, notify);
        }
    }
    ShowGraphic();
    // Raised last, so listeners see the group and graphic already updated.
    if (before != m_IsOn && notify) m_OnValueChanged.Raise(m_IsOn);
}

void Toggle::ShowGraphic() {
    if (Graphic* graphic = m_Graphic.Get()) {
        // Hides by zero alpha; the graphic stays enabled.
        graphic->SetTintColor(Color::White().WithAlpha(m_IsOn ? 1.0f : 0.0f));
    }
}

}  // namespace engine
