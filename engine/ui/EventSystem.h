#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/input/InputEvent.h"
#include "engine/scene/Handle.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class FrameLoop;
class GameObject;

/// Turns the frame's raw input into UI events, in the Dispatch phase: it takes every event queued in
/// InputQueue::Main() and, per pointer, raycasts and delivers down / begin-drag / drag / end-drag / up /
/// click to handler components (see EventHandlers.h), bubbling to parents until a handler accepts.
/// A click needs down and up over the same click handler and no drag taken elsewhere in between. The
/// object pressed becomes the keyboard focus when it handles selection; typed text and editing keys go
/// to the focused object. The back key is raised as OnBackKey. Window resizes update Screen; a quit
/// request ends the frame loop. One at a time; create it after the loop, destroy it before. Main thread.
class EventSystem {
public:
    explicit EventSystem(FrameLoop& loop);
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    /// The live event system, or null.
    static EventSystem* Current();

    /// Handles everything queued in InputQueue::Main() now (the Dispatch phase calls this).
    void ProcessInput();
    /// Handles one event as if it had been queued.
    void Dispatch(const InputEvent& event);

    /// Called when the back key (Escape) goes down, in the Dispatch phase. Keep the subscription while
    /// the handler may run.
    Subscription OnBackKey(std::function<void()> handler);
    /// Whether the back key is held down now.
    bool IsBackKeyHeld() const { return m_BackHeld; }

    /// The object with keyboard focus, or null.
    GameObject* CurrentSelectedGameObject() const { return m_Selected.Get(); }
    /// Moves keyboard focus (null clears it); the old focus gets OnDeselect, the new one OnSelect.
    void SetSelectedGameObject(GameObject* object);
    /// True while the focused object takes typed text (a window backend turns text input on for it).
    bool WantsTextInput() const;

    /// Whether any pointer is down now (the mouse button or a finger).
    bool AnyPointerPressed() const;
    /// Distance in screen pixels a pressed pointer must move before a drag begins (default 10).
    float DragThreshold() const { return m_DragThreshold; }
    void SetDragThreshold(float pixels) { m_DragThreshold = pixels < 0.0f ? 0.0f : pixels; }

private:
    struct PointerState {
        bool down = false;
        bool dragging = false;
        bool eligibleForClick = false;
        Vector2 pressPosition;
        Vector2 lastPosition;
        Handle<GameObject> press;
        Handle<GameObject> clickTarget;
        Handle<GameObject> drag;
    };

    // EventSystemPointer.cpp
    void HandlePointer(const PointerEvent& event);
    void PointerDown(const PointerEvent& event, PointerState& state);
    void PointerMove(const PointerEvent& event, PointerState& state);
    void PointerUp(const PointerEvent& event, PointerState& state);
    PointerEventData MakeData(const PointerEvent& event, const PointerState& state) const;

    void HandleKey(const KeyEvent& event);
    void HandleText(const TextInputEvent& event);

    FrameLoop& m_Loop;
    std::uint64_t m_PhaseId = 0;
    std::map<int, PointerState> m_Pointers;
    Handle<GameObject> m_Selected;
    bool m_BackHeld = false;
    float m_DragThreshold = 10.0f;
    Event<> m_BackKey;
};

}  // namespace engine
