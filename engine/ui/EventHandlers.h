#pragma once

#include "engine/input/InputEvent.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

// Handler interfaces a component implements to receive UI events from the EventSystem. All calls come
// in the Dispatch phase on the main thread, to components that are enabled and active.

/// The pointer went down over this object (or a child that did not take it).
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

/// The pointer that went down on this object was released (wherever it is now).
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

/// Down and up on this same object, with no drag begun elsewhere in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

/// A drag that started over this object passed the drag threshold.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

/// Each pointer move of a drag this object took. Receiving drags is what makes an object draggable.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

/// The drag this object took ended (pointer released).
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

/// Keyboard focus arrives at / leaves this object (pointer down on it or elsewhere, or SetSelected).
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;
    /// Whether a press may give it focus now (a disabled control declines; the focus is then cleared).
    virtual bool AcceptsSelection() const { return true; }
};

/// Typed text and editing keys while this object has keyboard focus.
class IKeyboardHandler {
public:
    virtual ~IKeyboardHandler() = default;
    virtual void OnTextInput(const TextInputEvent& event) = 0;
    virtual void OnKey(const KeyEvent& event) = 0;
};

}  // namespace engine
