#pragma once

#include "engine/core/Event.h"

namespace engine {

/// The application window gaining (true) or losing (false) the input focus, as the platform reports it
/// through the input queue (the SDL pump; headless hosts push the same window events). Raised on the main
/// thread while input is processed.
class ApplicationFocus {
public:
    static inline Event<bool> OnFocusChanged;
};

}  // namespace engine
