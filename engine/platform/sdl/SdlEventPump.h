#pragma once

#include <SDL.h>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include "engine/input/InputEvent.h"
#include "engine/input/InputQueue.h"

namespace engine::sdl {

/// Turns SDL's events into the engine's input events for one window: left mouse button and touch
/// fingers as PointerEvents (screen pixels, origin bottom-left, y up), Escape and Android's back key as
/// KeyEvent::Back, typed text, resizes (in drawable pixels) and quit requests. Mouse events that SDL
/// synthesises from touches are dropped, so a finger is reported once. Main thread only.
class SdlEventPump {
public:
    SdlEventPump(SDL_Window* window, SDL_Renderer* renderer) : m_Window(window), m_Renderer(renderer) {}

    /// Drains SDL's queue into `queue`.
    void Pump(InputQueue& queue);
    /// The engine event for one SDL event, or nothing for events the engine does not use.
    std::optional<InputEvent> Translate(const SDL_Event& event);
    /// True once after the window showed, resized or was uncovered: what it shows must be drawn again.
    bool TakeExposed() { return std::exchange(m_Exposed, false); }

private:
    // Where SDL's coordinates land in the frame the UI draws: SDL already converts mouse positions to
    // logical units when a logical size is set; otherwise window points are scaled to drawable pixels.
    struct Geometry {
        float frameWidth = 1.0f;
        float frameHeight = 1.0f;
        float pointScaleX = 1.0f;
        float pointScaleY = 1.0f;
    };

    Geometry CurrentGeometry() const;
    Vector2 FromMouse(int x, int y, const Geometry& geometry) const;
    int PointerIdFor(SDL_FingerID finger, bool release);

    SDL_Window* m_Window;
    SDL_Renderer* m_Renderer;
    std::map<SDL_FingerID, int> m_Fingers;  // active fingers → pointer ids 1, 2, …
    bool m_Exposed = true;
};

}  // namespace engine::sdl
