#pragma once

#include "engine/core/Event.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

/// A clickable control: OnClick runs when a click (down and up on it) reaches it while it is
/// interactable. A non-interactable button still catches the pointer (it does not click through).
/// Main thread only; listeners run in the Dispatch phase.
class Button : public Selectable, public IPointerClickHandler {
public:
    /// Raised on each accepted click.
    Event<>& OnClick() { return m_OnClick; }

    void OnPointerClick(PointerEventData& eventData) override;

private:
    Event<> m_OnClick;
};

}  // namespace engine
