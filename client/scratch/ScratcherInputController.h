#pragma once

#include "engine/Forward.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Vector2.h"
#include "engine/ui/EventHandlers.h"

namespace tindra {

/// Turns presses and drags on the touch area into stroke steps on the current cover: points in the
/// cover's local units (its pivot is lower-left), the step before at (0, 0) for a stroke's first.
/// Main thread only.
class ScratcherInputController : public engine::Component,
                                 public engine::IPointerDownHandler,
                                 public engine::IDragHandler,
                                 public engine::IPointerUpHandler {
public:
    /// Where touches are measured: the current cover's mainRect.
    engine::Handle<engine::GameObject> Target;
    engine::Vector2 playerClickPosition;
    bool isPainting = false;

    void OnPointerDown(engine::PointerEventData& eventData) override { Touch(eventData); }
    void OnDrag(engine::PointerEventData& eventData) override { Touch(eventData); }
    void OnPointerUp(engine::PointerEventData& eventData) override;

    static void Register(engine::ComponentRegistry& registry);

private:
    void Touch(const engine::PointerEventData& eventData);

    engine::Vector2 m_LastPosition;
};

}  // namespace tindra
