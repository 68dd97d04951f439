#pragma once

#include <cstdint>

#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// The state colours of a control, multiplied onto its target graphic's colour.
struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
};

/// Base of the controls (button, toggle, input field): an interactable switch that also honours the
/// canvas groups above it, keyboard focus on press, and a colour tint of a target graphic by state
/// (normal, pressed, selected, disabled), applied each Update. Main thread only.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler {
public:
    enum class Transition : std::uint8_t { None, ColorTint };

    /// The control's own switch; see IsInteractable for the effective state.
    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool interactable) { m_Interactable = interactable; }
    /// Own switch on, active and enabled, and no canvas group above that turns interaction off.
    bool IsInteractable() const;

    /// The graphic the tint goes to (usually the control's background image).
    Graphic* TargetGraphic() const { return m_TargetGraphic.Get(); }
    void SetTargetGraphic(Handle<Graphic> graphic) { m_TargetGraphic = graphic; }
    Transition GetTransition() const { return m_Transition; }
    void SetTransition(Transition transition) { m_Transition = transition; }
    const ColorBlock& Colors() const { return m_Colors; }
    void SetColors(const ColorBlock& colors) { m_Colors = colors; }

    /// A pointer is down on the control now.
    bool IsPressed() const { return m_Pressed; }
    /// The control has keyboard focus.
    bool IsSelected() const { return m_Selected; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;
    bool AcceptsSelection() const override { return IsInteractable(); }

protected:
    Selectable() = default;
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    /// Puts the state colour on the target graphic now.
    void ApplyTint();

private:
    bool m_Interactable = true;
    Handle<Graphic> m_TargetGraphic;
    Transition m_Transition = Transition::ColorTint;
    ColorBlock m_Colors;
    bool m_Pressed = false;
    bool m_Selected = false;
};

}  // namespace engine
