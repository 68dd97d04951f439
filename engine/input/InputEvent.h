#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "engine/scene/Vector2.h"

namespace engine {

/// What the platform layer reports about pointers, keys and typed text, before any UI dispatch.
/// Positions are screen pixels with the origin at the bottom-left and y up, the UI's convention.
struct PointerEvent {
    enum class Kind : std::uint8_t { Down, Move, Up };
    Kind kind = Kind::Down;
    Vector2 position;
    int pointerId = 0;     // 0 for the mouse, touch finger ids otherwise
    bool pressed = false;  // the primary button or a finger is down (true for Down and drags)
};

struct KeyEvent {
    enum class Key : std::uint8_t { Back, Enter, Backspace, Delete, Left, Right, Home, End, Other };
    Key key = Key::Other;
    bool down = true;
};

/// UTF-8 text typed while a text field has focus.
struct TextInputEvent {
    std::string text;
};

/// The window was resized, gained or lost the input focus, or the platform asked to quit.
struct WindowEvent {
    enum class Kind : std::uint8_t { Resized, Quit, FocusGained, FocusLost };
    Kind kind = Kind::Resized;
    int width = 0;
    int height = 0;
};

using InputEvent = std::variant<PointerEvent, KeyEvent, TextInputEvent, WindowEvent>;

}  // namespace engine
