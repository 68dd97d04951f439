#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Handle.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

/// An on/off control: a click flips it; its checkmark graphic shows only while on. In a ToggleGroup,
/// turning one on turns the others off, and the last one on stays on unless the group allows switching
/// off. OnValueChanged runs after each change. Main thread only.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool IsOn() const { return m_IsOn; }
    /// Sets the value (group rules apply) and raises OnValueChanged when it changed.
    void SetIsOn(bool on) { Set(on, true); }
    /// The same without raising OnValueChanged (nor the other toggles' events).
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    Event<bool>& OnValueChanged() { return m_OnValueChanged; }

    /// The group this toggle belongs to; null leaves any group.
    ToggleGroup* Group() const { return m_Group.Get(); }
    void SetGroup(Handle<ToggleGroup> group);
    /// Shown while on (a checkmark, a selected background).
    Graphic* CheckGraphic() const { return m_Graphic.Get(); }
    void SetCheckGraphic(Handle<Graphic> graphic);

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool m_IsOn = false;
    Handle<ToggleGroup> m_Group;
    Handle<Graphic> m_Graphic;
    Event<bool> m_OnValueChanged;
};

}  // namespace engine
