/*
 * Drains the input queue once per Dispatch phase and routes each event by its type. Pointer events
 * go to the pointer handlers, keys and text to the focused object, and window events to Screen,
 * the frame loop or the focus event. m_Selected links the parts: SetSelectedGameObject changes it,
 * and HandleKey and HandleText read it for every event, so a focus change affects the events that
 * follow in the same batch.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/input/InputQueue.h"
#include "engine/platform/ApplicationFocus.h"
#include "engine/ui/EventDispatch.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Screen.h"

namespace engine {

namespace {
EventSystem* g_CurrentEventSystem = nullptr;

template <typename H, typename Call>
void CallOn(GameObject* object, Call call) {
    if (object == nullptr) return;
    for (const auto& handle : EventDispatch::HandlersOn<H>(*object)) {
        // The handles are collected before the first call, so a component destroyed by an earlier
        // handler yields null here and is skipped.
        if (auto* component = handle.Get()) call(*dynamic_cast<H*>(component));
    }
}
}  // namespace

EventSystem::EventSystem(FrameLoop& loop) : m_Loop(loop) {
    ENGINE_ASSERT(g_CurrentEventSystem == nullptr, "only one EventSystem may exist at a time");
    g_CurrentEventSystem = this;
    m_PhaseId = m_Loop.AddPhaseCallback(FramePhase::Dispatch, [this] { ProcessInput(); });
}

EventSystem::~EventSystem() {
    m_Loop.RemovePhaseCallback(m_PhaseId);
    g_CurrentEventSystem = nullptr;
}

EventSystem* EventSystem::Current() {
    return g_CurrentEventSystem;
}

void EventSystem::ProcessInput() {
    for (const InputEvent& event : InputQueue::Main().TakeAll()) Dispatch(event);
}

void EventSystem::Dispatch(const InputEvent& event) {
    // A throwing handler must not drop the rest of the frame's input.
    try {
        if (auto* pointer = std::get_if<PointerEvent>(&event)) {
            HandlePointer(*pointer);
        } else if (auto* key = std::get_if<KeyEvent>(&event)) {
            HandleKey(*key);
        } else if (auto* text = std::get_if<TextInputEvent>(&event)) {
            HandleText(*text);
        } else if (auto* window = std::get_if<WindowEvent>(&event)) {
            switch (window->kind) {
                case WindowEvent::Kind::Resized:
                    // Applied at once, so later events in the same batch already see the new size.
                    Screen::SetSize(window->width, window->height);
                    break;
                case WindowEvent::Kind::Quit:
                    m_Loop.Quit();
                    break;
                case WindowEvent::Kind::FocusGained:
                case WindowEvent::Kind::FocusLost:
                    ApplicationFocus::OnFocusChanged.Raise(window->kind == WindowEvent::Kind::FocusGained);
                    break;
            }
        }
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
}

Subscription EventSystem::OnBackKey(std::function<void()> handler) {
    return m_BackKey.Subscribe(std::move(handler));
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    GameObject* previous = m_Selected.Get();
    if (previous == object) return;
    // Stored before OnDeselect runs, so that handler already sees the new focus, and a focus it
    // sets itself is not overwritten afterwards.
    m_Selected = Handle<GameObject>(object);
    CallOn<ISelectHandler>(previous, [](ISelectHandler& handler) { handler.OnDeselect(); });
    // A deselect handler may have moved the focus again; only announce the focus that stuck.
    if (object != nullptr && m_Selected.Get() == object) {
        CallOn<ISelectHandler>(object, [](ISelectHandler& handler) { handler.OnSelect(); });
    }
}

bool EventSystem::WantsTextInput() const {
    GameObject* selected = m_Selected.Get();
    return selected != nullptr && !EventDispatch::HandlersOn<IKeyboardHandler>(*selected).empty();
}

bool EventSystem::AnyPointerPressed() const {
    for (const auto& [id, state] : m_Pointers) {
        if (state.down) return true;
    }
    return false;
}

void EventSystem::HandleKey(const KeyEvent& event) {
    if (event.key == KeyEvent::Key::Back) {
        // Only the change from up to down counts: the sequence down, down, up raises the event
        // once, so a repeating held key does not fire again.
        bool pressed = event.down && !m_BackHeld;
        // Updated before raising, so a handler that asks IsBackKeyHeld gets true and one that
        // throws leaves the state correct.
        m_BackHeld = event.down;
        if (pressed) m_BackKey.Raise();
        return;
    }
    // Without a focused object the key is dropped, as CallOn ignores null.
    CallOn<IKeyboardHandler>(m_Selected.Get(), [&](IKeyboardHandler& handler) { handler.OnKey(event); });
}

void EventSystem::HandleText(const TextInputEvent& event) {
    CallOn<IKeyboardHandler>(m_Selected.Get(),
                             [&](IKeyboardHandler& handler) { handler.OnTextInput(event); });
}

}  // namespace engine
