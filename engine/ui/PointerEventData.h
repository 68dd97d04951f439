#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Vector2.h"

namespace engine {

/// One pointer event as the UI delivers it: a typed value handed to handler interfaces by reference.
/// A delivered event starts accepted; a handler that does not want it calls Ignore() and the event
/// goes on to the parent object. Valid only during the handler call; keep copies, not references.
struct PointerEventData {
    /// 0 for the mouse, the finger id for touches.
    int pointerId = 0;
    /// Screen pixels, origin bottom-left, y up.
    Vector2 position;
    /// Movement since the previous event of this pointer, screen pixels.
    Vector2 delta;
    /// Where the pointer went down.
    Vector2 pressPosition;
    /// The primary button or the finger is down.
    bool pressed = false;
    /// `position` in the local space of the object receiving the event (origin at its pivot, UI units);
    /// set before each handler call.
    Vector2 localPosition;
    /// The object the raycast hit for this event (null over empty space).
    Handle<GameObject> pointerCurrentRaycast;
    /// The object that took the press, and the one that gets drag events.
    Handle<GameObject> pointerPress;
    Handle<GameObject> pointerDrag;
    /// A drag has begun (the pointer moved past the drag threshold).
    bool dragging = false;

    void Accept() { m_Accepted = true; }
    void Ignore() { m_Accepted = false; }
    bool IsAccepted() const { return m_Accepted; }

private:
    bool m_Accepted = true;
};

}  // namespace engine
