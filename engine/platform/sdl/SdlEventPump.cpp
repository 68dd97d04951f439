/*
 * Polls SDL until its queue is empty and pushes the translated events in the order they arrived.
 * Translate chooses by event type and places pointer events with CurrentGeometry, which is worked
 * out afresh for each one, so a changed window or logical size counts from the next event. Two
 * things last between calls: the finger-to-id map, which ties a touch's events together, and the
 * exposed flag, which Translate sets and TakeExposed clears.
 */
#include "engine/platform/sdl/SdlEventPump.h"

namespace engine::sdl {

namespace {
// Keys without a case become Other, so their presses still reach the queue instead of being
// dropped.
KeyEvent::Key ToKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyEvent::Key::Back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyEvent::Key::Enter;
        case SDLK_BACKSPACE:
            return KeyEvent::Key::Backspace;
        case SDLK_DELETE:
            return KeyEvent::Key::Delete;
        case SDLK_LEFT:
            return KeyEvent::Key::Left;
        case SDLK_RIGHT:
            return KeyEvent::Key::Right;
        case SDLK_HOME:
            return KeyEvent::Key::Home;
        case SDLK_END:
            return KeyEvent::Key::End;
        default:
            return KeyEvent::Key::Other;
    }
}
}  // namespace

void SdlEventPump::Pump(InputQueue& queue) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (auto translated = Translate(event)) queue.Push(std::move(*translated));
    }
}

SdlEventPump::Geometry SdlEventPump::CurrentGeometry() const {
    Geometry geometry;
    int logicalWidth = 0, logicalHeight = 0;
    SDL_RenderGetLogicalSize(m_Renderer, &logicalWidth, &logicalHeight);
    // SDL reports 0 by 0 when no logical size is set. With one set, the point scales stay at 1
    // because mouse positions already arrive in logical units.
    if (logicalWidth > 0 && logicalHeight > 0) {
        geometry.frameWidth = static_cast<float>(logicalWidth);
        geometry.frameHeight = static_cast<float>(logicalHeight);
        return geometry;
    }
    int outputWidth = 1, outputHeight = 1, windowWidth = 1, windowHeight = 1;
    SDL_GetRendererOutputSize(m_Renderer, &outputWidth, &outputHeight);
    SDL_GetWindowSize(m_Window, &windowWidth, &windowHeight);
    geometry.frameWidth = static_cast<float>(outputWidth);
    geometry.frameHeight = static_cast<float>(outputHeight);
    // A window 800 points wide with a 1600 pixel output gives a scale of 2. A zero width skips the
    // division and leaves 1.
    if (windowWidth > 0) geometry.pointScaleX = geometry.frameWidth / static_cast<float>(windowWidth);
    if (windowHeight > 0) geometry.pointScaleY = geometry.frameHeight / static_cast<float>(windowHeight);
    return geometry;
}

Vector2 SdlEventPump::FromMouse(int x, int y, const Geometry& geometry) const {
    // The centre of the pixel under the pointer, flipped to y up.
    float px = (static_cast<float>(x) + 0.5f) * geometry.pointScaleX;
    // With a scale of 2 and a frame 1200 high, y = 0 gives 1 here and 1199 after the flip, just
    // inside the top edge.
    float py = (static_cast<float>(y) + 0.5f) * geometry.pointScaleY;
    return {px, geometry.frameHeight - py};
}

// Returns the id a finger already has, or assigns one if it is unknown, whichever event comes
// first. Ids start at 1 because the mouse reports 0.
int SdlEventPump::PointerIdFor(SDL_FingerID finger, bool release) {
    auto found = m_Fingers.find(finger);
    int id = 0;
    if (found != m_Fingers.end()) {
        id = found->second;
    } else {
        id = 1;
        // One above the highest id in use, so gaps are not refilled: with 1 and 2 down, lifting 1
        // makes the next finger 3. Numbering restarts at 1 once no finger is down.
        for (const auto& [_, used] : m_Fingers) id = std::max(id, used + 1);
        m_Fingers.emplace(finger, id);
    }
    // Erased only after the id was read, so the Up event carries the same id as its Down.
    if (release) m_Fingers.erase(finger);
    return id;
}

std::optional<InputEvent> SdlEventPump::Translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return {};
            bool down = event.type == SDL_MOUSEBUTTONDOWN;
            return PointerEvent{down ? PointerEvent::Kind::Down : PointerEvent::Kind::Up,
                                FromMouse(event.button.x, event.button.y, CurrentGeometry()), 0, down};
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) return {};
            // Taken from the button state in the event itself, so a move without the left button
            // is still reported, as not pressed.
            bool pressed = (event.motion.state & SDL_BUTTON_LMASK) != 0;
            return PointerEvent{PointerEvent::Kind::Move,
                                FromMouse(event.motion.x, event.motion.y, CurrentGeometry()), 0, pressed};
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are normalised over the frame (SDL maps them to the logical area too).
            Geometry geometry = CurrentGeometry();
            // SDL measures y from the top: 0.25 in a frame 1200 high becomes 900 from the bottom.
            Vector2 position{event.tfinger.x * geometry.frameWidth,
                             (1.0f - event.tfinger.y) * geometry.frameHeight};
            bool up = event.type == SDL_FINGERUP;
            auto kind = event.type == SDL_FINGERDOWN ? PointerEvent::Kind::Down
                        : up                         ? PointerEvent::Kind::Up
                                                     : PointerEvent::Kind::Move;
            return PointerEvent{kind, position, PointerIdFor(event.tfinger.fingerId, up), !up};
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // SDL repeats key-down events while a key is held, and each repeat is passed on as
            // another press.
            return KeyEvent{ToKey(event.key.keysym.sym), event.type == SDL_KEYDOWN};
        case SDL_TEXTINPUT:
            return TextInputEvent{event.text.text};
        case SDL_WINDOWEVENT:
            // Sets the flag without returning, so a size change marks the window for redrawing and
            // still yields a Resized event below.
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                event.window.event == SDL_WINDOWEVENT_SHOWN ||
                event.window.event == SDL_WINDOWEVENT_RESTORED ||
                event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                m_Exposed = true;
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                return WindowEvent{WindowEvent::Kind::FocusGained, 0, 0};
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                return WindowEvent{WindowEvent::Kind::FocusLost, 0, 0};
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                int width = 0, height = 0;
                // Asks the renderer because the sizes in SDL's window event are in window points,
                // which differ from pixels on high-density displays.
                SDL_GetRendererOutputSize(m_Renderer, &width, &height);
                return WindowEvent{WindowEvent::Kind::Resized, width, height};
            }
            // Shown, exposed and restored end here: they leave only the flag behind, with no event
            // for the queue.
            return {};
        case SDL_QUIT:
            return WindowEvent{WindowEvent::Kind::Quit, 0, 0};
        default:
            return {};
    }
}

}  // namespace engine::sdl
