/*
 * Passes pointer clicks on to the OnClick listeners while the button is interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    m_OnClick.Raise();
}

}  // namespace engine
