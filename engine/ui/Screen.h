#pragma once

#include "engine/scene/Vector2.h"

namespace engine {

/// The size of the screen (window or headless surface) in pixels, as the UI lays out against it. The
/// host sets it at start-up; the event system follows window resize events. Main thread only.
class Screen {
public:
    static int Width();
    static int Height();
    static Vector2 Size();
    /// Sizes below one pixel are raised to one.
    static void SetSize(int width, int height);
};

}  // namespace engine
