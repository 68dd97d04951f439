/*
 * Turns pointer events into handler calls on game objects: press, focus, drag, release and click.
 * HandlePointer keeps one PointerState per pointer id, so several pointers can be mid-press at
 * once. PointerDown fills that state from the object hit, PointerMove reads it to start and feed a
 * drag, and PointerUp sends the closing calls and resets it. Targets are held as Handles between
 * events and null-checked after Get() before a call.
 */
#include <cmath>

#include "engine/ui/EventDispatch.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiRaycaster.h"

namespace engine {

namespace {
GameObject* HitObject(Vector2 point) {
    auto hit = UiRaycaster::Raycast(point);
    return hit ? hit->object.Get() : nullptr;
}

float Distance(Vector2 a, Vector2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}
}  // namespace

void EventSystem::HandlePointer(const PointerEvent& event) {
    // An id not seen before gets a fresh entry with down unset, so a move or an up without a press
    // reaches no handler.
    PointerState& state = m_Pointers[event.pointerId];
    switch (event.kind) {
        case PointerEvent::Kind::Down:
            // A down without the previous up (focus lost mid-press): finish the old press first.
            if (state.down) PointerUp(event, state);
            PointerDown(event, state);
            break;
        case PointerEvent::Kind::Move:
            if (state.down) PointerMove(event, state);
            break;
        case PointerEvent::Kind::Up:
            if (state.down) PointerUp(event, state);
            // Erased only after PointerUp, which works on a reference into this map.
            m_Pointers.erase(event.pointerId);
            break;
    }
}

// The delta is measured from state.lastPosition, so callers must build the data before they
// advance that field. pointerCurrentRaycast is left for the caller to fill.
PointerEventData EventSystem::MakeData(const PointerEvent& event, const PointerState& state) const {
    PointerEventData data;
    data.pointerId = event.pointerId;
    data.position = event.position;
    data.delta = event.position - state.lastPosition;
    data.pressPosition = state.pressPosition;
    data.pressed =
        event.kind != PointerEvent::Kind::Up && (event.pressed || event.kind == PointerEvent::Kind::Down);
    data.pointerPress = state.press;
    data.pointerDrag = state.drag;
    data.dragging = state.dragging;
    return data;
}

void EventSystem::PointerDown(const PointerEvent& event, PointerState& state) {
    state = PointerState{};
    state.down = true;
    // Both positions are set before MakeData, which makes the delta of a down zero.
    state.pressPosition = state.lastPosition = event.position;
    GameObject* hit = HitObject(event.position);
    // Built before the targets are chosen, so OnPointerDown sees pointerPress and pointerDrag
    // still empty.
    PointerEventData data = MakeData(event, state);
    data.pointerCurrentRaycast = Handle<GameObject>(hit);

    // Focus follows the press: a selectable under the pointer takes it, empty space clears it.
    GameObject* selectable = EventDispatch::FindInHierarchy<ISelectHandler>(hit);
    if (selectable != nullptr) {
        // One handler that refuses selection vetoes the whole object; the search does not go on to
        // its parents, and the selection is cleared instead.
        for (const auto& handle : EventDispatch::HandlersOn<ISelectHandler>(*selectable)) {
            auto* handler = dynamic_cast<ISelectHandler*>(handle.Get());
            if (handler != nullptr && !handler->AcceptsSelection()) selectable = nullptr;
        }
    }
    SetSelectedGameObject(selectable);

    GameObject* press = EventDispatch::ExecuteHierarchy<IPointerDownHandler>(
        hit, data, [](IPointerDownHandler& handler, PointerEventData& d) { handler.OnPointerDown(d); });
    GameObject* click = EventDispatch::FindInHierarchy<IPointerClickHandler>(hit);
    // When nothing takes the down, the click target stands in as the pressed object and so still
    // gets OnPointerUp.
    state.press = Handle<GameObject>(press != nullptr ? press : click);
    state.clickTarget = Handle<GameObject>(click);
    state.drag = Handle<GameObject>(EventDispatch::FindInHierarchy<IDragHandler>(hit));
    state.eligibleForClick = true;
}

void EventSystem::PointerMove(const PointerEvent& event, PointerState& state) {
    // The distance runs from the press position, not from the last move, so slow movement adds up.
    // With a threshold of 10 and a press at (100, 100), a move to (106, 108) is exactly 10 away
    // and starts the drag.
    if (!state.dragging && state.drag.IsAlive() &&
        Distance(event.position, state.pressPosition) >= m_DragThreshold) {
        // Set before MakeData so that OnBeginDrag already sees dragging as true.
        state.dragging = true;
        PointerEventData begin = MakeData(event, state);
        if (GameObject* drag = state.drag.Get()) {
            EventDispatch::Execute<IBeginDragHandler>(
                *drag, begin,
                [](IBeginDragHandler& handler, PointerEventData& d) { handler.OnBeginDrag(d); });
        }
        // A drag taken by another object (a scroll view around a button) cancels the press and click.
        if (state.press != state.drag) {
            if (GameObject* press = state.press.Get()) {
                PointerEventData up = MakeData(event, state);
                EventDispatch::Execute<IPointerUpHandler>(
                    *press, up,
                    [](IPointerUpHandler& handler, PointerEventData& d) { handler.OnPointerUp(d); });
            }
            // Cleared after the data is built and sent, and it keeps PointerUp from sending a
            // second OnPointerUp.
            state.press = {};
            state.eligibleForClick = false;
        }
    }
    // Not an else branch: the move that starts a drag also delivers its first OnDrag, with the
    // same delta.
    if (state.dragging) {
        if (GameObject* drag = state.drag.Get()) {
            PointerEventData data = MakeData(event, state);
            EventDispatch::Execute<IDragHandler>(
                *drag, data, [](IDragHandler& handler, PointerEventData& d) { handler.OnDrag(d); });
        }
    }
    state.lastPosition = event.position;
}

void EventSystem::PointerUp(const PointerEvent& event, PointerState& state) {
    PointerEventData data = MakeData(event, state);
    // A repeated down also ends up here, and for that kind MakeData reports pressed as true.
    data.pressed = false;
    GameObject* hit = HitObject(event.position);
    data.pointerCurrentRaycast = Handle<GameObject>(hit);
    if (GameObject* press = state.press.Get()) {
        EventDispatch::Execute<IPointerUpHandler>(
            *press, data, [](IPointerUpHandler& handler, PointerEventData& d) { handler.OnPointerUp(d); });
    }
    GameObject* click = state.clickTarget.Get();
    // The release must find the same click handler as the press did. Press and release may be on
    // different children of one button, but sliding off it gives no click.
    if (state.eligibleForClick && click != nullptr &&
        EventDispatch::FindInHierarchy<IPointerClickHandler>(hit) == click) {
        EventDispatch::Execute<IPointerClickHandler>(
            *click, data,
            [](IPointerClickHandler& handler, PointerEventData& d) { handler.OnPointerClick(d); });
    }
    if (state.dragging) {
        if (GameObject* drag = state.drag.Get()) {
            EventDispatch::Execute<IEndDragHandler>(
                *drag, data, [](IEndDragHandler& handler, PointerEventData& d) { handler.OnEndDrag(d); });
        }
    }
    state = PointerState{};
}

}  // namespace engine
